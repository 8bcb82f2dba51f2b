#include "sound/qtsoundplayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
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

// Where Qt's own messages went before the one below was kept out.
QtMessageHandler previousMessageHandler = nullptr;

// Qt's note, once no media back end is there, that only its audio classes are:
// the ones the game uses.
void withoutBackendNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("No QtMultimedia backends found")))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

} // namespace

void startAudioOnlyMultimedia()
{
    const char *const backend = "QT_MEDIA_BACKEND";
    if (qEnvironmentVariableIsSet(backend))
        return; // the player's own choice
    qputenv(backend, "none");
    previousMessageHandler = qInstallMessageHandler(withoutBackendNote);
    QMediaDevices::audioOutputs(); // Qt Multimedia sets itself up here, once
    qInstallMessageHandler(previousMessageHandler);
    // Not left for the programs the game starts (a browser for a link).
    qunsetenv(backend);
}

int audioOutputCount()
{
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

// The loaded sounds and the one playing; used on the sound thread only.
class SoundBank : public QObject
{
public:
    // outputs: whether the machine has an audio output (asked on the caller's
    // thread, where Qt Multimedia was set up).
    void preload(const QStringList &paths, bool outputs)
    {
        for (const QString &path : paths)
            load(path, outputs);
    }

    void play(const QString &path, bool outputs)
    {
        QSoundEffect *effect = load(path, outputs);
        // Whether a sound still plays is not asked: without an audio device Qt
        // reports it as playing for ever.
        if (m_current)
            m_current->stop();
        m_current = effect;
        if (effect)
            effect->play();
    }

    const QSoundEffect *effect(const QString &path) const { return m_effects.value(path).get(); }

    // Drops every sound while the thread still runs: a sound effect leaves
    // objects of its own to delete later, which a finished thread never does.
    void unload()
    {
        m_current = nullptr;
        m_effects.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QSoundEffect *load(const QString &path, bool outputs)
    {
        const auto known = m_effects.constFind(path);
        if (known != m_effects.cend())
            return known->get();
        if (!outputs)
            return nullptr;
        std::shared_ptr<QSoundEffect> effect;
        if (isPlayableWave(path)) {
            effect = std::make_shared<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
        }
        m_effects.insert(path, effect);
        return effect.get();
    }

    // A null entry remembers a file that cannot play.
    QHash<QString, std::shared_ptr<QSoundEffect>> m_effects;
    QSoundEffect *m_current = nullptr;
};

QtSoundPlayer::QtSoundPlayer(std::function<int()> outputs)
    : m_outputs(std::move(outputs)), m_thread(std::make_unique<QThread>()), m_bank(new SoundBank)
{
    m_thread->setObjectName(QStringLiteral("Trigoza sounds"));
    m_bank->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_bank, &QObject::deleteLater);
    m_thread->start();
}

QtSoundPlayer::~QtSoundPlayer()
{
    QMetaObject::invokeMethod(m_bank, [bank = m_bank] { bank->unload(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void QtSoundPlayer::preload(const QStringList &paths)
{
    const bool outputs = m_outputs() > 0;
    QMetaObject::invokeMethod(m_bank, [bank = m_bank, paths, outputs] { bank->preload(paths, outputs); });
}

void QtSoundPlayer::setSoundFiles(const std::array<QString, SoundCount> &files)
{
    m_files = files;
    preload(QStringList(files.begin(), files.end()));
}

void QtSoundPlayer::play(Sound sound)
{
    playFile(m_files.at(std::size_t(sound)));
}

void QtSoundPlayer::playFile(const QString &path)
{
    const bool outputs = m_outputs() > 0;
    QMetaObject::invokeMethod(m_bank, [bank = m_bank, path, outputs] { bank->play(path, outputs); });
}

int QtSoundPlayer::outputCount() const
{
    return m_outputs();
}

const QSoundEffect *QtSoundPlayer::effect(const QString &path) const
{
    const QSoundEffect *found = nullptr;
    QMetaObject::invokeMethod(
        m_bank, [bank = m_bank, &path, &found] { found = bank->effect(path); }, Qt::BlockingQueuedConnection);
    return found;
}
