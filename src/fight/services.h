#pragma once

#include <QString>

class QWidget;

// Plays one wave file at a time, asynchronously; a new sound stops the one
// playing; a file that is missing or no wave stays silent.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &path) = 0;
    // Number of audio outputs; 0 means the machine cannot play sounds.
    virtual int outputCount() const = 0;
};

// The game's help engine, on the help file beside the program.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showContents() = 0;
    // Shows one topic as a popup beside the cursor, over owner.
    virtual void showPopup(int topic, QWidget *owner) = 0;
    virtual void quit() = 0;
};

// The modal boxes that end a fight.
class FightDialogs
{
public:
    virtual ~FightDialogs() = default;
    // An information box with one OK button.
    virtual void information(const QString &title, const QString &text) = 0;
    // Offers a won fight's time to the best-times table; true when it entered.
    virtual bool recordBestTime(float timeMs) = 0;
};
