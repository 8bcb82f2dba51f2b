#pragma once

#include "fight/services.h"


#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QSoundEffect;
class QThread;
class SoundBank;

// Sets Qt Multimedia up with its audio classes alone, before its first use.
// From Qt 6.8 it otherwise loads a media back end for players and cameras:
// FFmpeg's, with its codecs, some 23 MB resident and a slower start, none of
// which wave files through QSoundEffect need. A back end the player names in
// QT_MEDIA_BACKEND is left as it is.
void startAudioOnlyMultimedia();

// The number of audio outputs of this machine.
int audioOutputCount();

// Plays wave files with Qt Multimedia, one at a time: a new sound stops the
// one playing. Sounds are kept loaded, so preloading the theme's seven waves
// at start-up lets a shot be heard at once. A file that is missing or no wave
// plays nothing and says nothing; without an audio output nothing is loaded
// (Qt would warn about every sound).
//
// The sounds live on a thread of their own, and preload() and play() only
// pass the request on: starting a sound waits for the audio server (about a
// millisecond, more on a busy machine), which must not hold up the drawing of
// the battlefield, the bullet hole or the enemy's death.
class QtSoundPlayer : public SoundPlayer
{
public:
    // outputs tells how many audio outputs there are (tests replace it).
    explicit QtSoundPlayer(std::function<int()> outputs = audioOutputCount);
    ~QtSoundPlayer() override;

    // The wave file of each sound (the theme's), loaded at once.
    void setSoundFiles(const std::array<QString, SoundCount> &files);
    void play(Sound sound) override;
    int outputCount() const override;

    void preload(const QStringList &paths);
    void playFile(const QString &path);

    // The loaded sound of path once every earlier request has been carried
    // out; null when the file cannot play (or was never asked for). It lives
    // on the player's thread.
    const QSoundEffect *effect(const QString &path) const;

private:
    std::function<int()> m_outputs;
    std::array<QString, SoundCount> m_files;
    std::unique_ptr<QThread> m_thread;
    SoundBank *m_bank; // lives on m_thread and is deleted there when it ends
};
