#include "settings/settingsstore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMap>
#include <QSettings>
#include <QTextStream>
#include <algorithm>

namespace {

// Plain-text INI: "[Section]" lines and "key=value" lines. Unlike QSettings'
// own INI format, nothing is escaped or split at commas, so a value typed by
// hand reads back as typed.
QString unquote(const QString &value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

QString quoteIfNeeded(QString value)
{
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool edgeBlank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool looksQuoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return edgeBlank || looksQuoted ? u'"' + value + u'"' : value;
}

bool readPlainIni(QIODevice &device, QSettings::SettingsMap &map)
{
    QTextStream in(&device);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QString key = line.left(eq).trimmed();
        key.replace(QLatin1String("%20"), QLatin1String(" "));
        const QString value = unquote(line.mid(eq + 1).trimmed());
        map.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    return true;
}

bool writePlainIni(QIODevice &device, const QSettings::SettingsMap &map)
{
    QMap<QString, QStringList> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section].append(key + u'=' + quoteIfNeeded(it.value().toString()));
    }
    QTextStream out(&device);
    bool first = true;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!first)
            out << "\n";
        first = false;
        if (!it.key().isEmpty())
            out << '[' << it.key() << "]\n";
        for (const QString &line : it.value())
            out << line << '\n';
    }
    return out.status() == QTextStream::Ok;
}

// QSettings guards its file with "<file>.lock". A copy of the game killed while
// creating it leaves it empty, and the next write would wait for Qt's stale
// time with the window frozen. An empty lock a few seconds old has no owner.
void removeDeadLock(const QString &fileName)
{
    const QFileInfo lock(fileName + QStringLiteral(".lock"));
    if (lock.exists() && lock.size() == 0 && lock.lastModified().secsTo(QDateTime::currentDateTime()) >= 2)
        QFile::remove(lock.filePath());
}

QSettings::Format plainIniFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readPlainIni, writePlainIni);
    return format;
}

QString settingsKey(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

} // namespace

SettingsStore::SettingsStore() : m_settings(openSettings()) {}

SettingsStore::SettingsStore(const QString &iniPath) : m_iniPath(iniPath), m_settings(openSettings()) {}

std::unique_ptr<QSettings> SettingsStore::openSettings() const
{
    if (!m_iniPath.isEmpty())
        return std::make_unique<QSettings>(m_iniPath, plainIniFormat());
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Trigoza"), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(plainIniFormat(), QSettings::UserScope, QStringLiteral("Trigoza"),
                                       QStringLiteral("Trigoza"));
#endif
}

SettingsStore::~SettingsStore()
{
    removeDeadLock(m_settings->fileName());
}

// The name as the store holds it: the caller's spelling when present, else
// one that differs only in letter case.
QString SettingsStore::storedKey(const QString &section, const QString &key) const
{
    const QString wanted = settingsKey(section, key);
    if (m_settings->contains(wanted))
        return wanted;
    const QStringList keys = m_settings->allKeys();
    for (const QString &stored : keys) {
        if (stored.compare(wanted, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return wanted;
}

QString SettingsStore::value(const QString &section, const QString &key,
                                   const QString &defaultText) const
{
    const QVariant value = m_settings->value(storedKey(section, key));
    if (!value.isValid())
        return defaultText;
    // The registry may hold a list or a number; take its text either way.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void SettingsStore::setValue(const QString &section, const QString &key, const QString &text)
{
    const QString wanted = settingsKey(section, key);
    const QStringList keys = m_settings->allKeys();
    for (const QString &stored : keys) {
        if (stored != wanted && stored.compare(wanted, Qt::CaseInsensitive) == 0)
            m_settings->remove(stored);
    }
    m_settings->setValue(wanted, text);
    m_unsaved.insert(wanted, text);
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    return m_settings->contains(storedKey(section, key));
}

// QSettings keeps its first error for good, so after one a fresh QSettings
// takes over with the values that were not written.
bool SettingsStore::sync()
{
    removeDeadLock(m_settings->fileName());
    if (m_settings->status() != QSettings::NoError) {
        m_settings = openSettings();
        for (auto it = m_unsaved.cbegin(); it != m_unsaved.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
    }
    m_settings->sync();
    m_lastSyncFailed = m_settings->status() != QSettings::NoError;
    if (m_lastSyncFailed)
        return false;
    m_unsaved.clear();
    return true;
}

bool SettingsStore::keepsUnsavedIn(const QString &section) const
{
    if (!m_lastSyncFailed)
        return false;
    const QString prefix = settingsKey(section, QString());
    return std::any_of(m_unsaved.keyBegin(), m_unsaved.keyEnd(),
                       [&](const QString &key) { return key.startsWith(prefix, Qt::CaseInsensitive); });
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}
