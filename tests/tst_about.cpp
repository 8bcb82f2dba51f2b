/*
 * Checks the about dialog's placement, text, closing, link handling and drawing against values
 * given in twips and converted to pixels per axis. Every test builds a fresh dialog with open(),
 * owned by a unique_ptr and parented to one shared main window. init() moves that window back to
 * the origin. The dialog's close callback counts in m_closed. The plain red icon from solidIcon()
 * lets the painting test find the icon by its colour.
 */
#include "about/aboutdialog.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

// Receives the addresses that QDesktopServices::openUrl would hand to a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Holds every URL the handler received, in order. It is compared as a whole, so a second open
    // would fail the test.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placement_data();
    void placement();
    void dialogOpensNearMainWindow();
    void versionLines();
    void keysClose_data();
    void keysClose();
    void webPageLineOpensBrowserAndStaysOpen();
    void pointingHandCursor();
    void paintsIconAndEtchedLine();
    void layout();

private:
    std::unique_ptr<AboutDialog> open();
    static QIcon solidIcon(const QColor &colour);

    QWidget m_mainWindow;
    // Counts the close callbacks since init(). Tests expect exactly 1 after a close and 0 while
    // the dialog stays open.
    int m_closed = 0;
};

void TestAbout::init()
{
    // Both members are shared by all test functions, so they are reset before each one.
    m_closed = 0;
    m_mainWindow.move(0, 0);
}

std::unique_ptr<AboutDialog> TestAbout::open()
{
    // Each call of the lambda bumps m_closed, so a test can tell that the dialog reported its
    // closing exactly once.
    return std::make_unique<AboutDialog>(solidIcon(Qt::red), &m_mainWindow, [this] { ++m_closed; });
}

QIcon TestAbout::solidIcon(const QColor &colour)
{
    QPixmap picture(32, 32);
    picture.fill(colour);
    return QIcon(picture);
}

void TestAbout::placement_data()
{
    // Main window corner and the expected dialog corner in twips; screen and
    // dialog frame in pixels.
    QTest::addColumn<QPoint>("mainTwips");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("expectedTwips"); // (-1, -1): flush with the right and bottom edges
    // 1200 + 330 = 1530 and 900 + 330 = 1230, so the dialog's corner lies 330 twips right of and
    // below the main window's corner.
    QTest::newRow("330 twips right and below") << QPoint(1200, 900) << QSize(300, 170) << QPoint(1530, 1230);
    // Offset like that, the 303×183 dialog would run past the 1024×768 screen. It is expected
    // flush with the edges instead, at (721, 585).
    QTest::newRow("near the bottom-right corner") << QPoint(14700, 11000) << QSize(303, 183) << QPoint(-1, -1);
    // The screen's available area starts at (0, 0) here.
    QTest::newRow("past the left and top edges") << QPoint(-3000, -1500) << QSize(300, 170) << QPoint(0, 0);
}

void TestAbout::placement()
{
    QFETCH(QPoint, mainTwips);
    QFETCH(QSize, dialog);
    QFETCH(QPoint, expectedTwips);
    const QRect screen(0, 0, 1024, 768);
    const QRect mainFrame(QPoint(twipsToPixelsX(mainTwips.x()), twipsToPixelsY(mainTwips.y())), QSize(140, 40));
    const QPoint placed = placeNear(mainFrame, dialog, screen);
    if (expectedTwips == QPoint(-1, -1))
        QCOMPARE(placed, QPoint(screen.width() - dialog.width(), screen.height() - dialog.height()));
    else
        QCOMPARE(placed, QPoint(twipsToPixelsX(expectedTwips.x()), twipsToPixelsY(expectedTwips.y())));

    // A dialog that ends exactly at the edges stays where it is.
    const QSize exact(screen.width() - placed.x(), screen.height() - placed.y());
    // This size reaches exactly from the placed corner to the screen's edges, so placeNear must
    // not move it any further.
    QCOMPARE(placeNear(mainFrame, exact, screen), placed);

    // A panel along the top or the bottom edge keeps its strip.
    const QRect underTopPanel = screen.adjusted(0, 32, 0, 0);
    // The available area loses a 32-pixel strip at the top, and the whole dialog must still fit
    // inside what is left.
    QVERIFY(underTopPanel.contains(QRect(placeNear(mainFrame, dialog, underTopPanel), dialog)));
    const QRect overBottomPanel = screen.adjusted(0, 0, 0, -36);
    QVERIFY(overBottomPanel.contains(QRect(placeNear(mainFrame, dialog, overBottomPanel), dialog)));
}

void TestAbout::dialogOpensNearMainWindow()
{
    m_mainWindow.move(twipsToPixelsX(1200), twipsToPixelsY(900));
    auto dialog = open();
    // Uses the same 330-twip offset as the first data row, but now through the real dialog rather
    // than placeNear alone.
    QCOMPARE(dialog->pos(), QPoint(twipsToPixelsX(1530), twipsToPixelsY(1230)));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    m_mainWindow.move(screen.width() - 20, screen.height() - 10);
    dialog = open();
    // A main window near the bottom-right corner pushes the dialog against that corner.
    // frameGeometry is used so that the window frame counts too.
    QCOMPARE(dialog->frameGeometry().bottomRight(), screen.bottomRight());
}

void TestAbout::versionLines()
{
    const QStringList lines = AboutDialog::versionText().split(u'\n');
    // The version comes first; the other two lines are only checked to be non-empty.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QStringLiteral("Version 1.0.0"));
    QVERIFY(!lines.at(1).isEmpty() && !lines.at(2).isEmpty());

    auto dialog = open();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("About Trigoza"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("version"))->text(), AboutDialog::versionText());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("Trigoza"));
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("title"))->font().bold());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("webPage"))->text(),
             QStringLiteral("Web site: ") + AboutDialog::webPageAddress());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("email"))->text(),
             QStringLiteral("Email: ") + AboutDialog::emailAddress());
}

void TestAbout::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    // 0 stands for no key; the test then closes the dialog through close().
    QTest::newRow("close button") << 0;
}

void TestAbout::keysClose()
{
    QFETCH(int, key);
    auto dialog = open();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (key)
        QTest::keyClick(dialog.get(), Qt::Key(key));
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());
    // Each of the three ways of closing runs the close callback exactly once.
    QCOMPARE(m_closed, 1);
}

void TestAbout::webPageLineOpensBrowserAndStaysOpen()
{
    UrlCatcher catcher;
    // Sends https addresses to catcher.open instead of a browser. The handler is unset right after
    // the click so that it does not outlive the catcher.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    auto dialog = open();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("webPage")), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(AboutDialog::webPageAddress())});
    // Clicking the link leaves the dialog open and does not run the close callback.
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_closed, 0);
}

void TestAbout::pointingHandCursor()
{
    // Calls the global function, not the test slot of the same name, hence the scope operator.
    const QCursor cursor = ::pointingHandCursor();
    QCOMPARE(cursor.hotSpot(), QPoint(12, 2));
    const QImage picture = cursor.pixmap().toImage();
    QCOMPARE(picture.size(), QSize(32, 32));
    QVERIFY(qAlpha(picture.pixel(12, 2)) > 0);  // the hot spot lies on the finger tip
    QCOMPARE(qAlpha(picture.pixel(12, 0)), 0); // with nothing above it
    QCOMPARE(qAlpha(picture.pixel(2, 2)), 0);

    auto dialog = open();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("webPage"))->cursor().hotSpot(), QPoint(12, 2));
}

void TestAbout::paintsIconAndEtchedLine()
{
    auto dialog = open();
    const QImage image = dialog->grab().toImage();
    const QPoint icon(twipsToPixelsX(120), twipsToPixelsY(120));
    // The 32-pixel icon is drawn from (120, 120) twips. Offsets 1 and 30 fall inside it, and 33
    // falls past its edge.
    QCOMPARE(image.pixel(icon + QPoint(1, 1)), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(icon + QPoint(30, 30)), qRgb(255, 0, 0));
    QVERIFY(image.pixel(icon + QPoint(33, 33)) != qRgb(255, 0, 0));

    // Samples 1000 twips into the line, counted from the text's left edge at 795 twips. The etched
    // line is a dark row at 1650 twips above a light row at 1670 twips.
    const int x = twipsToPixelsX(795 + 1000);
    QCOMPARE(image.pixel(x, twipsToPixelsY(1650)), dialog->palette().color(QPalette::Dark).rgb());
    QCOMPARE(image.pixel(x, twipsToPixelsY(1670)), dialog->palette().color(QPalette::Light).rgb());
}

void TestAbout::layout()
{
    auto dialog = open();
    QCOMPARE(dialog->size(), QSize(twipsToPixelsX(4455), twipsToPixelsY(2370)));
    // The minimum and maximum sizes are equal, so the dialog cannot be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
    // The OK button ends at 3360 + 975 = 4335 twips, which is 120 twips short of the dialog's
    // 4455-twip width.
    QCOMPARE(ok->geometry(), QRect(twipsToPixelsX(3360), twipsToPixelsY(120), twipsToPixelsX(975), twipsToPixelsY(330)));
    QVERIFY(ok->isDefault());
    const auto *version = dialog->findChild<QLabel *>(QStringLiteral("version"));
    QCOMPARE(version->pos(), QPoint(twipsToPixelsX(795), twipsToPixelsY(375)));
    QCOMPARE(version->width(), twipsToPixelsX(2220));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("webPage"))->pos(),
             QPoint(twipsToPixelsX(795), twipsToPixelsY(1170)));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("email"))->pos(),
             QPoint(twipsToPixelsX(795), twipsToPixelsY(1395)));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
