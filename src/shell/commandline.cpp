#include "shell/commandline.h"

#include "history/historydatabase.h"
#include "language/language.h"
#include "theme/appdir.h"
#include "theme/themefolders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

bool asksForCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "--help", "-?", "-v", "--version", "--export-history"}) {
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
                return true;
        }
    }
    return false;
}

int exportHistory(const QString &path)
{
    QFile out;
    const bool opened = path == QLatin1String("-") ? out.open(stdout, QIODevice::WriteOnly)
                                                   : (out.setFileName(path), out.open(QIODevice::WriteOnly));
    QTextStream errors(stderr);
    if (!opened) {
        errors << "trigoza: "
               << QCoreApplication::translate("CommandLine", "cannot write %1: %2").arg(path, out.errorString()) << '\n';
        return 1;
    }
    HistoryDatabase history(HistoryDatabase::defaultPath());
    if (!history.notice().isEmpty())
        errors << "trigoza: " << history.notice() << '\n';
    if (!history.exportCsv(out)) {
        errors << "trigoza: "
               << QCoreApplication::translate("CommandLine", "the fight history cannot be read or written to %1").arg(path)
               << '\n';
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> runCommandLine(int argc, char **argv)
{
    if (!asksForCommandLine(argc, argv))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Trigoza"));
    QCoreApplication::setApplicationVersion(programVersion());
    const ThemeFolders folders = ThemeFolders::forProgram(programDir());
    Translations translations(folders);
    translations.install();
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "A quick-draw reflex game on your own desktop."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption exportOption(
        QStringLiteral("export-history"),
        QCoreApplication::translate("CommandLine",
                                    "Writes every fight of the history as CSV to <path> (- for standard output) and exits."),
        QCoreApplication::translate("CommandLine", "path"));
    parser.addOption(exportOption);
    parser.process(app); // --help and --version print and end here
    if (parser.isSet(exportOption))
        return exportHistory(parser.value(exportOption));
    return 0;
}
