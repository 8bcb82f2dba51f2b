#pragma once

#include "fight/services.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class QSoundEffect;

// The number of audio outputs of this machine.
int audioOutputCount();

// Plays wave files with Qt Multimedia, one at a time: a new sound stops the
// one playing. Sounds are kept loaded, so preloading the theme's seven waves
// at start-up lets a shot be heard at once. A file that is missing or no wave
// plays nothing and says nothing; without an audio output nothing is loaded
// (Qt would warn about every sound).
class QtSoundPlayer : public SoundPlayer
{
public:
    // outputs tells how many audio outputs there are (tests replace it).
    explicit QtSoundPlayer(std::function<int()> outputs = audioOutputCount);
    ~QtSoundPlayer() override;

    void preload(const QStringList &paths);
    void play(const QString &path) override;
    int outputCount() const override;

    // The loaded sound of path; null when the file cannot play (or was
    // never asked for).
    const QSoundEffect *effect(const QString &path) const;

private:
    QSoundEffect *load(const QString &path);

    std::function<int()> m_outputs;
    // A null entry remembers a file that cannot play.
    QHash<QString, std::shared_ptr<QSoundEffect>> m_effects;
    QSoundEffect *m_current = nullptr;
};
