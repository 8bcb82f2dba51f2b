// The layers of the source: each folder of src/ includes only itself and the
// folders below it, so the folders never include each other in a circle; the
// fight rules include nothing that draws or makes windows.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Bottom up; folders on one level do not include each other.
const QHash<QString, int> &layers()
{
    // A quoted include is allowed only into the same folder or into a folder with a strictly lower
    // number, so folders with equal numbers cannot include each other. A folder missing from this
    // table is reported.
    static const QHash<QString, int> levels{
        {"platform", 0}, {"settings", 1}, {"theme", 2}, {"fight", 3}, {"language", 3},
        {"battlefield", 4}, {"sound", 4}, {"help", 4}, {"ui", 4}, {"history", 4}, {"fightfile", 4},
        {"besttimes", 5}, {"options", 5}, {"about", 5}, {"replay", 5},
        {"shell", 6},
    };
    return levels;
}

struct Include
{
    // For example "fight/fight.cpp".
    QString file;   // relative to src/
    int line;
    // Keeps the opening < or " in front of the name, which the tests use to separate quoted
    // includes from angle-bracket ones.
    QString target; // as written
};

// Walks every .h and .cpp below root. Only lines that begin with #include match, so an include
// commented out with // is skipped; files that cannot be opened are skipped silently. Lines are
// counted from 1.
QList<Include> includesOf(const QString &root)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    QList<Include> found;
    QDirIterator files(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const auto match = include.match(line);
            if (match.hasMatch())
                found.append({QDir(root).relativeFilePath(path), number, match.captured(1) + match.captured(2)});
        }
    }
    return found;
}

QString folderOf(const QString &path)
{
    // The text before the first slash, or the whole text if there is none: "fight/fight.h" gives
    // "fight", but "main.cpp" gives "main.cpp", which has no layer.
    return path.section(u'/', 0, 0);
}

} // namespace

class TestStructure : public QObject
{
    Q_OBJECT
private slots:
    void foldersIncludeOnlyFoldersBelow();
    void rulesDrawNothing();
};

void TestStructure::foldersIncludeOnlyFoldersBelow()
{
    const QList<Include> includes = includesOf(QStringLiteral(TRIGOZA_SOURCE_DIR "/src"));
    // An empty result would mean the source folder was not found, and every check would pass
    // without effect.
    QVERIFY(!includes.isEmpty());
    QStringList wrong;
    for (const Include &inc : includes) {
        // Angle-bracket includes refer to library headers, which lie outside the layers.
        if (!inc.target.startsWith(u'"'))
            continue;
        const QString own = folderOf(inc.file);
        // mid(1) drops the leading quote before the folder is taken.
        const QString target = folderOf(inc.target.mid(1));
        if (!layers().contains(own)) {
            wrong.append(QStringLiteral("%1: the folder %2 has no layer").arg(inc.file, own));
            continue;
        }
        if (own == target)
            continue;
        if (!layers().contains(target) || layers()[target] >= layers()[own])
            wrong.append(QStringLiteral("%1:%2 includes %3\", a folder not below %4/")
                             .arg(inc.file).arg(inc.line).arg(inc.target, own));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestStructure::rulesDrawNothing()
{
    // A prefix match on "<Q", so only angle-bracket Qt headers are caught, such as <QWidget> and
    // also <QPixmapCache>.
    static const QRegularExpression drawing(QStringLiteral("^<Q(Widget|Painter|Application|GuiApplication|Window|Pixmap)"));
    QStringList wrong;
    for (const Include &inc : includesOf(QStringLiteral(TRIGOZA_SOURCE_DIR "/src/fight"))) {
        if (drawing.match(inc.target).hasMatch())
            wrong.append(QStringLiteral("fight/%1:%2 includes %3").arg(inc.file).arg(inc.line).arg(inc.target));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// Only files are read, so no application object with a GUI is needed.
QTEST_GUILESS_MAIN(TestStructure)
#include "tst_structure.moc"
