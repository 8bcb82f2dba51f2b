/*
 * Reads the command line in two settings. runCommandLine() works before any window system exists
 * and answers --help, --version, --export-history and --save-fight without starting the game.
 * startsMinimized() and fightArgument() serve the game itself. gameArguments() removes Qt's own
 * window options first, so the parser neither rejects nor counts them. Every caller builds a fresh
 * QCommandLineParser through addOptions(), so all accept the same options. The commands write to a
 * file or standard output, report to standard error and return an exit status.
 */
#include "shell/commandline.h"

#include "fightfile/fightfile.h"
#include "history/historydatabase.h"
#include "language/language.h"
#include "platform/savefailure.h"
#include "settings/settingsstore.h"
#include "theme/appdir.h"
#include "theme/theme.h"
#include "theme/themefolders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>
#include <array>

namespace {

// Exit status for a command line that cannot be parsed; every other failure returns 1.
constexpr int BadCommandLine = 2;

// What QGuiApplication, QApplication and the platform plugins take from the
// command line themselves (with one dash or two): they need a window and are
// left to them.
constexpr std::array QtValueOptions{"display", "geometry", "icon", "name", "platform", "platformpluginpath",
                                    "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                                    "session", "style", "stylesheet", "title"};
constexpr std::array QtFlagOptions{"dograb", "nograb", "reverse", "sync", "testability", "widgetcount"};

// The name without its dashes and without any "=value": "--style=fusion" gives "style", "-display"
// gives "display", and a non-option gives an empty name.
QString optionName(const QString &argument)
{
    if (!argument.startsWith(u'-'))
        return QString();
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.section(u'=', 0, 0);
}

template<std::size_t N>
bool isOneOf(const QString &name, const std::array<const char *, N> &names)
{
    for (const char *known : names) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

// The arguments without those of Qt's own options.
QStringList gameArguments(const QStringList &all)
{
    QStringList arguments;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString &argument = all.at(i);
        // The first argument is the program itself and is always kept.
        const QString name = i > 0 ? optionName(argument) : QString();
        // Everything from "--" on, "--" included, is kept unchanged.
        if (argument == QLatin1String("--")) {
            arguments += all.mid(i);
            break;
        }
        if (isOneOf(name, QtFlagOptions) || name.startsWith(QLatin1String("qmljsdebugger")))
            continue;
        // Without "=", the next argument is the option's value and is dropped with it: "-style
        // fusion f" keeps only "f". A value option that comes last is dropped alone.
        if (isOneOf(name, QtValueOptions)) {
            if (!argument.contains(u'=') && i + 1 < all.size())
                ++i;
            continue;
        }
        arguments.append(argument);
    }
    return arguments;
}

QStringList gameArguments(int argc, char **argv)
{
    QStringList all;
    // argv is decoded with the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        all.append(QString::fromLocal8Bit(argv[i]));
    return gameArguments(all);
}

struct GameOptions
{
    QCommandLineOption exportHistory;
    QCommandLineOption saveFight;
    QCommandLineOption minimized;
};

// The texts go through translate(): in English before the application exists.
GameOptions addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "A quick-draw reflex game on your own desktop."));
    parser.addHelpOption();
    parser.addVersionOption();
    GameOptions options{
        QCommandLineOption(QStringLiteral("export-history"),
                           QCoreApplication::translate(
                               "CommandLine",
                               "Writes every fight of the history as CSV to <path> (- for standard output) and exits."),
                           QCoreApplication::translate("CommandLine", "path")),
        QCommandLineOption(QStringLiteral("save-fight"),
                           QCoreApplication::translate(
                               "CommandLine",
                               "Saves the last fight that has a replay as a fight file at <path>, without your name, "
                               "and exits."),
                           QCoreApplication::translate("CommandLine", "path")),
        QCommandLineOption(QStringLiteral("minimized"),
                           QCoreApplication::translate("CommandLine",
                                                       "Starts the game with its window hidden in the system tray, "
                                                       "or minimized where there is no tray."))};
    parser.addOption(options.exportHistory);
    parser.addOption(options.saveFight);
    parser.addOption(options.minimized);
    parser.addPositionalArgument(QStringLiteral("fight"),
                                 QCoreApplication::translate("CommandLine",
                                                             "A fight file or a trigoza: link to watch in the game."),
                                 QStringLiteral("[fight]"));
    return options;
}

// Whether the arguments ask for an answer rather than the game: a bad command
// line, or any option of the game's own but --minimized, which starts it.
bool asksForCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const GameOptions options = addOptions(parser);
    // A bad command line also counts, so that answer() can report it.
    if (!parser.parse(arguments))
        return true;
    QStringList asked = parser.optionNames();
    // optionNames() lists what was given. Once --minimized is taken out, an empty list (no option,
    // or only --minimized and a fight) lets the game start.
    asked.removeAll(options.minimized.names().constFirst());
    return !asked.isEmpty();
}

// A file through a temporary one, so that a failed export leaves what the
// file held before; standard output and devices directly.
int exportHistory(const QString &path)
{
    const bool toStandardOutput = path == QLatin1String("-");
    // "-" goes to standard output. An existing path that is not a regular file, such as a device
    // or pipe, is written through QFile; every other path goes through QSaveFile.
    const bool direct = toStandardOutput || (QFileInfo::exists(path) && !QFileInfo(path).isFile());
    QFile directOut(path);
    QSaveFile file(path);
    QFileDevice &out = direct ? static_cast<QFileDevice &>(directOut) : file;
    const bool opened = toStandardOutput ? directOut.open(stdout, QIODevice::WriteOnly) : out.open(QIODevice::WriteOnly);
    QTextStream errors(stderr);
    const auto cannotWrite = [&] {
        errors << "trigoza: "
               << QCoreApplication::translate("CommandLine", "cannot write %1: %2")
                      .arg(path, direct ? out.errorString() : writeFailureReason(path, out.errorString()))
               << '\n';
        return 1;
    };
    if (!opened)
        return cannotWrite();
    HistoryDatabase history(HistoryDatabase::defaultPath());
    if (!history.notice().isEmpty())
        errors << "trigoza: " << history.notice() << '\n';
    if (!history.exportCsv(out)) {
        // A failed export without a device error is a failure of the history itself.
        if (out.error() != QFileDevice::NoError)
            return cannotWrite();
        errors << "trigoza: "
               << QCoreApplication::translate("CommandLine", "the fight history cannot be read or written to %1").arg(path)
               << '\n';
        return 1;
    }
    // QSaveFile::commit() misses a write that fails as it closes the file
    // (seen with Qt 6.4) and would put an empty file in place of the old one.
    if (!out.flush() || !(direct || file.commit())) {
        const int status = cannotWrite();
        if (!direct)
            file.cancelWriting();
        return status;
    }
    return 0;
}

QString errorPrefix()
{
    return QStringLiteral("trigoza: ");
}

// The newest fight of the history that has a replay, with it.
std::optional<FightRecord> lastReplayable(const HistoryDatabase &history)
{
    const QList<FightRecord> records = history.records();
    // Records are walked from the end of the list. Each one's replay is fetched through replayOf()
    // until one is not empty.
    for (auto fight = records.crbegin(); fight != records.crend(); ++fight) {
        FightRecord found = *fight;
        found.replay = history.replayOf(found);
        if (!found.replay.isEmpty())
            return found;
    }
    return std::nullopt;
}

int saveFight(const QString &path)
{
    QTextStream errors(stderr);
    const HistoryDatabase history(HistoryDatabase::defaultPath());
    if (!history.notice().isEmpty())
        errors << errorPrefix() << history.notice() << '\n';
    const std::optional<FightRecord> fight = lastReplayable(history);
    if (!fight) {
        errors << errorPrefix()
               << QCoreApplication::translate("CommandLine", "the fight history holds no fight with a replay") << '\n';
        return 1;
    }
    const SettingsStore store;
    // The fight file is built with the theme, so a fatal theme problem ends the command.
    const ThemeLoad theme = loadTheme(store, ThemeFolders::forProgram(programDir()));
    if (!theme.fatal.isEmpty()) {
        errors << errorPrefix() << theme.fatal << '\n';
        return 1;
    }
    const QByteArray bytes = encodeFightFile(fightFileOf(*fight, theme.theme, QString()));
    // A file larger than FightFile::MaxBytes is refused before anything is written.
    if (bytes.size() > FightFile::MaxBytes) {
        errors << errorPrefix() << fightFileProblemText(FightFileProblem::Oversized) << '\n';
        return 1;
    }
    const QString failure = writeFightFile(path, bytes);
    if (!failure.isEmpty()) {
        errors << errorPrefix() << QCoreApplication::translate("CommandLine", "cannot write %1: %2").arg(path, failure)
               << '\n';
        return 1;
    }
    return 0;
}

int answer(const QStringList &arguments)
{
    QCommandLineParser parser;
    const GameOptions options = addOptions(parser);
    // parse() comes first, so a bad command line gets status 2 and a hint rather than the parser's
    // own exit. process() then handles --help and --version.
    if (!parser.parse(arguments)) {
        QTextStream(stderr) << "trigoza: " << parser.errorText() << '\n'
                            << QCoreApplication::translate("CommandLine", "Try \"%1 --help\" for more information.")
                                   .arg(QStringLiteral("trigoza"))
                            << '\n';
        return BadCommandLine;
    }
    parser.process(arguments); // --help and --version print and end here
    // When both commands are given, only --export-history runs.
    if (parser.isSet(options.exportHistory))
        return exportHistory(parser.value(options.exportHistory));
    if (parser.isSet(options.saveFight))
        return saveFight(parser.value(options.saveFight));
    return 0;
}

} // namespace

bool startsMinimized(const QStringList &arguments)
{
    QCommandLineParser parser;
    const GameOptions options = addOptions(parser);
    // False also when the arguments do not parse.
    return parser.parse(gameArguments(arguments)) && parser.isSet(options.minimized);
}

QString fightArgument(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(gameArguments(arguments)))
        return QString();
    // Only the first positional argument counts.
    const QString fight = parser.positionalArguments().value(0);
    // A link is returned as given.
    if (fight.isEmpty() || isFightLink(fight))
        return fight;
    // The desktop may name a file as a URL (the entry's %u).
    const QUrl url(fight);
    // A file URL becomes its local path; anything else is taken as a path. The result is made
    // absolute, so it does not depend on this process's working folder.
    return QFileInfo(url.isLocalFile() ? url.toLocalFile() : fight).absoluteFilePath();
}

std::optional<int> runCommandLine(int argc, char **argv)
{
    const QStringList arguments = gameArguments(argc, argv);
    // No value means the game should start, and no QCoreApplication has been made here.
    if (!asksForCommandLine(arguments))
        return std::nullopt;
    // This application lives only for the answer. asksForCommandLine() ran before it existed, but
    // answer() runs after the translations are installed, so its texts are translated.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Trigoza"));
    QCoreApplication::setApplicationVersion(programVersion());
    const ThemeFolders folders = ThemeFolders::forProgram(programDir());
    Translations translations(folders);
    translations.install();
    return answer(arguments);
}
