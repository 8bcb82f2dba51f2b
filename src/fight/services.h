#pragma once

#include "fight/fightsummary.h"
#include "theme/sound.h"

#include <QString>

// Plays the theme's sounds, one at a time and asynchronously: a new sound
// stops the one playing; a file that is missing or no wave stays silent.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(Sound sound) = 0;
    // Number of audio outputs; 0 means the machine cannot play sounds.
    virtual int outputCount() const = 0;
};

// The boxes and help that end a fight, over the battlefield while it is shown.
class FightDialogs
{
public:
    virtual ~FightDialogs() = default;
    // An information box with one OK button.
    virtual void information(const QString &title, const QString &text) = 0;
    // A question box with Yes and No; true for Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // Offers a won fight's time to the best-times table; true when it entered.
    virtual bool recordBestTime(float timeMs) = 0;
    // One help topic as a popup beside the cursor.
    virtual void showHelpPopup(int topic) = 0;
};

// Keeps every fight that ends. It must never hold up or stop a fight: a fight
// it cannot keep is lost to the history, nothing else.
class FightLog
{
public:
    virtual ~FightLog() = default;
    virtual void fightEnded(const FightSummary &summary) = 0;
};
