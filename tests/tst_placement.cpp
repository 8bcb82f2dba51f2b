// Where windows open and how large, on a laptop's screen of 1280x720: every
// window opens wholly inside the screen's available area; a window that can
// shrink does, a fixed one keeps its size, and the Statistics window shows
// its buttons in every language.
#include "history/historydatabase.h"
#include "history/statisticsdialog.h"
#include "language/language.h"
#include "support/speaking.h"
#include "theme/appdir.h"
#include "ui/placement.h"

#include <QChartView>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The primary screen's area less what the platform reserves; with the configuration written in
// main there are no panels, so initTestCase expects all of 1280x720 from the origin.
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Formats a rectangle such as QRect(100, 100, 400, 300) as "400x300 at 100,100", so a failed check
// prints the geometry it actually saw.
QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitInside_data();
    void fitInside();
    void windowsOpenInside_data();
    void windowsOpenInside();
    void statisticsFits_data();
    void statisticsFits();
};

void TestPlacement::initTestCase()
{
    // Done once before any test shows a window, so every window below opens under what
    // keepWindowsOnScreen sets up on the application.
    keepWindowsOnScreen(*qApp);
    // Every row below assumes this screen; if the platform ignored the configuration file, the run
    // stops here instead of testing another size.
    QCOMPARE(availableArea(), QRect(0, 0, 1280, 720));
}

void TestPlacement::fitInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect overPanel(0, 0, 1280, 684); // 1280x720 with a panel along the bottom
    const QRect underPanel(0, 32, 1366, 736); // 1366x768 with a panel along the top
    QTest::newRow("inside") << QRect(100, 100, 400, 300) << QSize(400, 300) << overPanel
                            << QRect(100, 100, 400, 300);
    // The frame is 825 high but the area only 684, and its minimum of 500 allows shrinking, so the
    // height becomes 684 and the top moves from 20 to 0 while the width stays 902.
    QTest::newRow("too high") << QRect(0, 20, 902, 825) << QSize(630, 500) << overPanel
                              << QRect(0, 0, 902, 684);
    QTest::newRow("too large, under a top panel") << QRect(-50, 0, 1500, 900) << QSize(600, 400) << underPanel
                                                  << QRect(0, 32, 1366, 736);
    // The right edge 1200+300=1500 passes 1280, so x becomes 1280-300=980; the bottom 600+200=800
    // passes 684, so y becomes 684-200=484; the size is unchanged.
    QTest::newRow("past the right and bottom edges") << QRect(1200, 600, 300, 200) << QSize(300, 200)
                                                     << overPanel << QRect(980, 484, 300, 200);
    QTest::newRow("past the left and top edges") << QRect(-30, -10, 300, 200) << QSize(300, 200) << underPanel
                                                 << QRect(0, 32, 300, 200);
    // The minimum height of 700 exceeds the area's 684, so the height stops at 700 with the top at
    // 0, 16 px past the bottom; in the next row the minimum is the full 800, so only y changes, to
    // 0, and x stays 100.
    QTest::newRow("shrinks to its minimum") << QRect(0, 0, 900, 800) << QSize(700, 700) << overPanel
                                            << QRect(0, 0, 900, 700);
    // Its title bar stays on the screen.
    QTest::newRow("cannot shrink") << QRect(100, 100, 900, 800) << QSize(900, 800) << overPanel
                                   << QRect(100, 0, 900, 800);
}

void TestPlacement::fitInside()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, minimum);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    // Qualified with :: because the slot of the same name hides the free function inside the
    // class.
    QCOMPARE(::fitInside(frame, minimum, area), expected);
}

void TestPlacement::windowsOpenInside_data()
{
    QTest::addColumn<QPoint>("offset"); // from the area's top-left corner
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("staysPut");
    // Read when the rows are built, after initTestCase has checked the screen, so the offsets
    // below are measured from the real edges.
    const QSize area = availableArea().size();
    // Starts 40 px above and left of the area and is 200 px wider and 300 px taller than it, so
    // the window must both move and shrink.
    QTest::newRow("resizable, larger than the screen")
        << QPoint(-40, -40) << area + QSize(200, 300) << false << true << false;
    // Only 100 px of a 300 px high window fit above the bottom, so it has to move up while keeping
    // its size.
    QTest::newRow("resizable, past the bottom edge")
        << QPoint(100, area.height() - 100) << QSize(400, 300) << false << false << false;
    QTest::newRow("fixed, past the bottom-right corner")
        << QPoint(area.width() - 100, area.height() - 50) << QSize(300, 200) << true << false << false;
    // Already wholly inside, so neither its size nor its position may change.
    QTest::newRow("fixed, inside") << QPoint(50, 60) << QSize(300, 200) << true << false << true;
}

void TestPlacement::windowsOpenInside()
{
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    QFETCH(bool, fixedSize);
    QFETCH(bool, shrinks);
    QFETCH(bool, staysPut);
    const QRect area = availableArea();
    QDialog window;
    // The list and the button give the dialog a minimum size hint, which a shrunk window must not
    // go below.
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QListWidget(&window));
    layout->addWidget(new QPushButton(QStringLiteral("Close"), &window));
    if (fixedSize)
        window.setFixedSize(size);
    else
        window.resize(size);
    // Moved before it is shown, so any placement on showing starts from this position.
    window.move(area.topLeft() + offset);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // frameGeometry includes the window frame, so the title bar has to fit inside the area too.
    QVERIFY2(area.contains(window.frameGeometry()), qPrintable(describe(window.frameGeometry())));
    // A window that shrinks gets smaller in both directions but no shorter than its layout needs;
    // every other row expects its size exactly as set.
    if (shrinks)
        QVERIFY2(window.width() < size.width() && window.height() < size.height()
                     && window.height() >= window.minimumSizeHint().height(),
                 qPrintable(describe(window.geometry())));
    else
        QCOMPARE(window.size(), size);
    if (staysPut)
        QCOMPARE(window.pos(), area.topLeft() + offset);
}

void TestPlacement::statisticsFits_data()
{
    QTest::addColumn<QString>("language");
    // One row per language, each building the dialog anew with its translated button texts.
    for (const char *language : {"en", "de", "fr", "es"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestPlacement::statisticsFits()
{
    QFETCH(QString, language);
    // Held until the test ends, so the dialog below is built while it is in scope.
    const Speaking speaking(language);
    QTemporaryDir dir;
    // The database lives in a temporary directory that is removed when the test ends.
    HistoryDatabase history(dir.filePath(QStringLiteral("history.sqlite")));
    // Forty won fights, one minute apart from 12:00, measured 180 to 453 ms (180+7*39) and shown 5
    // ms later, so the charts and the list have something to show.
    for (int i = 0; i < 40; ++i) {
        FightRecord fight;
        fight.startedAt = QDateTime(QDate(2026, 12, 12), QTime(12, i), QTimeZone::utc());
        fight.outcome = FightRecord::Outcome::Won;
        fight.measuredMs = 180 + 7 * i;
        fight.shownMs = *fight.measuredMs + 5;
        fight.bulletsUsed = 1;
        fight.difficulty = QStringLiteral("Intermediate");
        QVERIFY(history.add(fight));
    }
    StatisticsDialog dialog(history);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Frame geometry again, since the dialog is large enough that its title bar could leave the
    // screen.
    QVERIFY2(availableArea().contains(dialog.frameGeometry()), qPrintable(describe(dialog.frameGeometry())));
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 6); // Replay, Save Fight As, Copy Fight Link, Export, Clear, Close
    for (const QPushButton *button : buttons) {
        // The button's rectangle in the dialog's coordinates; if it were not wholly inside the
        // dialog's rect, part of the button would be cut off.
        const QRect shown(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY2(button->isVisible() && dialog.rect().contains(shown),
                 qPrintable(button->text() + QStringLiteral(": ") + describe(shown)));
    }
    // The charts and the list of recent fights share what the screen leaves.
    const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("recentFights"));
    const auto *chart = dialog.findChild<QChartView *>(QStringLiteral("timesChart"));
    QVERIFY(chart->isVisible() && list->isVisible());
    // The chart keeps at least its minimum height and gets more room than the list, while the list
    // still shows at least three lines of text.
    QVERIFY2(chart->height() >= chart->minimumHeight() && chart->height() > list->height()
                 && list->height() >= 3 * list->fontMetrics().height(),
             qPrintable(QStringLiteral("the chart %1 px, the list %2 px high").arg(chart->height()).arg(list->height())));
}

int main(int argc, char *argv[])
{
    // The offscreen platform with a laptop's screen in place of its own 800x800.
    QTemporaryDir dir;
    // The file lives in a temporary directory that lasts until main returns, so it still exists
    // when the application reads it.
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)
        || config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 720}]})") < 0)
        qFatal("cannot write %s", qPrintable(config.fileName()));
    config.close();
    // Must be set before QApplication is constructed, since the platform plugin and its arguments
    // are read then.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_placement.moc"
