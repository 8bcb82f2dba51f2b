#include "fight/qtsoundplayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QWaveDecoder>
#include <utility>

namespace {

// A wave file that Qt can decode, read with the decoder QSoundEffect uses;
// anything else is not handed to QSoundEffect, which would complain on the
// console.
bool isPlayableWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QWaveDecoder decoder(&file);
    return decoder.open(QIODevice::ReadOnly) && decoder.audioFormat().isValid() && decoder.size() > 0;
}

} // namespace

int audioOutputCount()
{
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

QtSoundPlayer::QtSoundPlayer(std::function<int()> outputs)
    : m_outputs(std::move(outputs))
{
}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::preload(const QStringList &paths)
{
    for (const QString &path : paths)
        load(path);
}

QSoundEffect *QtSoundPlayer::load(const QString &path)
{
    const auto known = m_effects.constFind(path);
    if (known != m_effects.cend())
        return known->get();
    if (m_outputs() <= 0)
        return nullptr;
    std::shared_ptr<QSoundEffect> effect;
    if (isPlayableWave(path)) {
        effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    m_effects.insert(path, effect);
    return effect.get();
}

void QtSoundPlayer::play(const QString &path)
{
    QSoundEffect *effect = load(path);
    // Whether a sound still plays is not asked: without an audio device Qt
    // reports it as playing for ever.
    if (m_current)
        m_current->stop();
    m_current = effect;
    if (effect)
        effect->play();
}

int QtSoundPlayer::outputCount() const
{
    return m_outputs();
}

const QSoundEffect *QtSoundPlayer::effect(const QString &path) const
{
    return m_effects.value(path).get();
}
