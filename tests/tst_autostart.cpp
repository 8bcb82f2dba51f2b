// Starting with the desktop: the autostart entry written where the desktops
// look for it, valid and starting this program, removed again, and a failed
// write told like the other failed saves.
#include "platform/savefailure.h"
#include "settings/options.h"
#include "shell/autostart.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A missing or unreadable file gives no lines, which makes the value checks fail instead of
// crashing.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString valueOf(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines) {
        // The key must be followed directly by '=', so "Exec" does not match "TryExec=". The first
        // match wins.
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

} // namespace

class TestAutostart : public QObject
{
    Q_OBJECT
private slots:
    void execArgument_data();
    void execArgument();
    void writtenAndRemoved();
    void failedWriteIsTold();
};

void TestAutostart::execArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain path") << "/usr/games/trigoza" << "/usr/games/trigoza";
    // A path with a space is written in double quotes.
    QTest::newRow("space") << "/opt/my games/trigoza" << "\"/opt/my games/trigoza\"";
    // Inside the quotes, both $ and " end up preceded by two backslashes in the file.
    QTest::newRow("dollar and quote") << "/opt/$x\"y/trigoza" << "\"/opt/\\\\$x\\\\\"y/trigoza\"";
    // Inside the quotes, one backslash in the path becomes four in the file.
    QTest::newRow("backslash") << "/opt/a\\b/trigoza" << "\"/opt/a\\\\\\\\b/trigoza\"";
    // A per cent sign is doubled, even without quoting.
    QTest::newRow("per cent") << "/opt/100%/trigoza" << "/opt/100%%/trigoza";
}

void TestAutostart::execArgument()
{
    QFETCH(QString, argument);
    // QTEST compares the result with the current row's "written" column.
    QTEST(::execArgument(argument), "written");
}

void TestAutostart::writtenAndRemoved()
{
    QTemporaryDir config;
    const AutostartEntry entry(config.path());
    // The entry is placed in an autostart folder under the given configuration directory.
    QCOMPARE(entry.filePath(), config.filePath(QStringLiteral("autostart/trigoza.desktop")));
    const QString program = QStringLiteral("/opt/my games/trigoza");
    QVERIFY(entry.apply(true, program));
    // Writing again when the file already exists must still succeed.
    QVERIFY(entry.apply(true, program)); // already there

    const QStringList lines = linesOf(entry.filePath());
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    // The quoted program path is followed by --minimized.
    QCOMPARE(valueOf(lines, QStringLiteral("Exec")), QStringLiteral("\"/opt/my games/trigoza\" --minimized"));
    QCOMPARE(valueOf(lines, QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(valueOf(lines, QStringLiteral("Name")), QStringLiteral("Trigoza"));
    QCOMPARE(valueOf(lines, QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("true"));
    QCOMPARE(valueOf(lines, QStringLiteral("Categories")), QStringLiteral("Game;"));
    QVERIFY(!valueOf(lines, QStringLiteral("Comment")).isEmpty());
    // The icon the package installs under its desktop entry's name.
    const QStringList packaged = linesOf(QStringLiteral(TRIGOZA_SOURCE_DIR "/packaging/io.github.trigoza.Trigoza.desktop"));
    // The Icon value must match the one in the packaged desktop entry.
    QCOMPARE(valueOf(lines, QStringLiteral("Icon")), valueOf(packaged, QStringLiteral("Icon")));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QString validation = QStringLiteral("desktop-file-validate not found");
    // Without the validator, the removal checks below still run and the test ends as skipped.
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {entry.filePath()});
        QVERIFY(validate.waitForFinished(30000));
        validation = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
        // Fails on a nonzero exit or on any output that contains "error". Warnings pass.
        QVERIFY2(validate.exitCode() == 0 && !validation.contains(QLatin1String("error")), qPrintable(validation));
    }

    QVERIFY(entry.apply(false, program));
    QVERIFY(!QFile::exists(entry.filePath()));
    // Removing an entry that is already absent counts as success.
    QVERIFY(entry.apply(false, program)); // already gone
    if (validator.isEmpty())
        QSKIP(qPrintable(validation));
}

void TestAutostart::failedWriteIsTold()
{
    QTemporaryDir config;
    // A file where the autostart folder should be: no folder can be made.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    // A plain file named autostart takes the folder's place.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const AutostartEntry entry(config.path());
    Options options;
    options.startWithDesktop = true;
    QStringList boxes;
    // Collects the text of each failure box instead of showing it.
    SaveFailures failures([&](const QString &text) { boxes.append(text); });

    applyStartWithDesktop(options, entry, failures);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Trigoza could not be set to start with the desktop in %1.")
                                          .arg(QDir::toNativeSeparators(config.filePath(QStringLiteral("autostart"))))),
             qPrintable(boxes.first()));
    // After the failed write, the option has been switched back off.
    QVERIFY(!options.startWithDesktop);
}

QTEST_MAIN(TestAutostart)
#include "tst_autostart.moc"
