// The real battlefield window on the offscreen platform: what it shows and how
// it passes the player's input to the fight.
#include "battlefield/battlefieldwindow.h"
#include "support/fightfixture.h"

#include <QtTest>

namespace {

struct WindowFixture : FightWorld<BattlefieldWindows>
{
    // privatePointer: a desktop like Wayland's, where the battlefield takes the
    // full-screen state and the pointer cannot be read or moved.
    explicit WindowFixture(bool blood = false, bool privatePointer = false)
    {
        battlefields.setFight(&fight);
        battlefields.setDesktop(&desktop);
        battlefields.setFullScreen(privatePointer);
        desktop.pointerPrivate = privatePointer;
        options.blood = blood;
        fightNowAt(200, 100);
    }
    BattlefieldWindow *window() { return battlefields.current(); }
    QImage shown() { return window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

class TestBattlefield : public QObject
{
    Q_OBJECT
private slots:
    void coversTheScreenWithTheFrozenDesktop();
    void gunsightCursor();
    void showsWhatTheFightDraws();
    void mouseDrivesTheFight();
    void doubleClickFiresOnce();
    void rightButtonAndEscapeEndTheFight();
    void fastModeRepaintsAtOnce();
    void fullScreenWherePointerIsPrivate();
    void nextFightWithClearScreen();
    void firstFightInThePreparedWindow_data();
    void firstFightInThePreparedWindow();
};

void TestBattlefield::coversTheScreenWithTheFrozenDesktop()
{
    WindowFixture f;
    BattlefieldWindow *w = f.window();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    QCOMPARE(w->geometry(), QRect(0, 0, 800, 600));
    const QImage shown = f.shown();
    QCOMPARE(shown.pixel(5, 5), f.desktop.screen.pixel(5, 5));
    QCOMPARE(shown.pixel(799, 599), f.desktop.screen.pixel(799, 599));
    QCOMPARE(shown.copy(200, 100, 40, 70), f.window()->picture().copy(200, 100, 40, 70));
    QVERIFY(shown.copy(200, 100, 40, 70) != f.desktop.screen.copy(200, 100, 40, 70));
}

void TestBattlefield::gunsightCursor()
{
    WindowFixture f;
    const QCursor cursor = f.window()->cursor();
    QCOMPARE(cursor.hotSpot(), QPoint(7, 7));
    const QImage image = cursor.pixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(qAlpha(image.pixel(7, 0)), 255); // the ring's top
    QCOMPARE(qAlpha(image.pixel(7, 7)), 0);   // the centre shows through
    QCOMPARE(qAlpha(image.pixel(20, 20)), 0);
}

void TestBattlefield::showsWhatTheFightDraws()
{
    WindowFixture f(true);
    f.fight.mouseMove(QPoint(1, 1));
    f.desktop.cursor = QPoint(600, 500);
    f.fight.fireShot();
    QImage shown = f.shown();
    QCOMPARE(shown.pixel(600, 500), qRgb(0, 0, 0)); // the hole's centre
    QCOMPARE(shown.pixel(598, 498), f.desktop.screen.pixel(598, 498));
    for (int i = 0; i < 7; ++i)
        f.fight.attackTick();
    shown = f.shown();
    for (QPoint p : {QPoint(0, 0), QPoint(700, 20), QPoint(210, 130)})
        QCOMPARE(shown.pixel(p), f.window()->picture().pixel(p));
    QCOMPARE(shown.pixel(0, 599), f.desktop.screen.pixel(0, 599) & 0xffff0000u);
}

void TestBattlefield::mouseDrivesTheFight()
{
    WindowFixture f;
    BattlefieldWindow *w = f.window();
    QTest::mouseMove(w, QPoint(400, 300)); // a notice at the load position
    QVERIFY(f.state().awaitingFirstMove);
    QTest::mouseMove(w, QPoint(401, 300));
    QVERIFY(!f.state().awaitingFirstMove);
    QVERIFY(f.fight.attackTimer().isEnabled());
    QVERIFY(f.state().drawStartEventTime != 0); // the event's own timestamp
    f.desktop.cursor = f.target();
    QTest::mouseClick(w, Qt::LeftButton, {}, f.target());
    QVERIFY(!f.state().enemyAlive);
    QVERIFY(f.state().hitEventTime >= f.state().drawStartEventTime);
}

void TestBattlefield::fullScreenWherePointerIsPrivate()
{
    WindowFixture f(false, true);
    BattlefieldWindow *w = f.window();
    QVERIFY(w->isVisible() && w->isFullScreen());
    QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));

    // A click before any move: its place is the load position and the aim;
    // the kick (left 1, up 1) moves the gunsight's picture, not the pointer.
    const QPoint at(700, 550);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), at);
    QCOMPARE(w->picture().pixel(at), qRgb(0, 0, 0)); // the hole's centre
    QVERIFY(f.desktop.cursorMoves.isEmpty());
    const QCursor kicked = w->cursor();
    QCOMPARE(kicked.hotSpot(), QPoint(8, 8)); // the sight's centre, (7, 7), lies 1 left and 1 up of it
    QCOMPARE(qAlpha(kicked.pixmap().toImage().pixel(7, 0)), 255);

    QTest::mouseMove(w, at + QPoint(3, 0));
    QCOMPARE(w->cursor().hotSpot(), QPoint(7, 7));
}

void TestBattlefield::doubleClickFiresOnce()
{
    WindowFixture f;
    BattlefieldWindow *w = f.window();
    const QPoint at(700, 550);
    f.desktop.cursor = at;
    // What a widget receives for a double click: press, release, press,
    // double click, release.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QCOMPARE(f.state().bulletsLeft, int16_t(4)); // the second click of the pair fires no shot
}

void TestBattlefield::rightButtonAndEscapeEndTheFight()
{
    for (bool escape : {false, true}) {
        WindowFixture f;
        QPointer<BattlefieldWindow> w = f.window();
        if (escape) {
            QTest::keyClick(w, Qt::Key_Space);
            QVERIFY(f.fight.isOn());
            QTest::keyClick(w, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w, Qt::RightButton, {}, QPoint(50, 50));
        }
        QVERIFY(!f.fight.isOn());
        QCOMPARE(f.dialogs.boxes.size(), 1);
        QCOMPARE(f.dialogs.boxes[0].text, QStringLiteral("This is cowardice."));
        QVERIFY(w && !w->isVisible()); // hidden at once, kept for the next fight
        f.fightNowAt(300, 200);
        QCOMPARE(f.window(), w.data());
        QVERIFY(w->isVisible());
        QCOMPARE(f.desktop.broughtToFront, QList<WId>(2, w->winId())); // at each showing
        QCOMPARE(f.shown().copy(300, 200, 40, 70), w->picture().copy(300, 200, 40, 70));
    }
}

void TestBattlefield::fastModeRepaintsAtOnce()
{
    WindowFixture f;
    f.window()->setSmooth(false);
    int paints = 0;
    struct Counter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paints;
    f.window()->installEventFilter(&counter);
    QCoreApplication::processEvents();
    paints = 0;
    f.fight.mouseMove(QPoint(1, 1));
    f.fight.attackTick();
    QVERIFY(paints >= 1); // painted before any event loop ran
}

void TestBattlefield::nextFightWithClearScreen()
{
    // The window of an ended fight serves the next one, also when that one
    // has no desktop picture to take over.
    WindowFixture f;
    f.fight.leave();
    f.options.clearScreen = true;
    f.fightNowAt(300, 200);
    const QImage &surface = f.window()->picture();
    QCOMPARE(surface.size(), QSize(800, 600));
    const QRgb plain = surface.pixel(5, 5);
    QCOMPARE(surface.pixel(799, 599), plain);
    QVERIFY(surface.copy(300, 200, 40, 70) != surface.copy(0, 0, 40, 70)); // the enemy stands on it
    QCOMPARE(f.shown().pixel(700, 500), plain);
}

void TestBattlefield::firstFightInThePreparedWindow_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("placed window") << false;
    QTest::newRow("full-screen state") << true;
}

void TestBattlefield::firstFightInThePreparedWindow()
{
    QFETCH(bool, fullScreen);
    FightWorld<BattlefieldWindows> world;
    world.battlefields.setFight(&world.fight);
    world.battlefields.setDesktop(&world.desktop);
    world.battlefields.setFullScreen(fullScreen);
    world.battlefields.prepare(QRect(QPoint(), world.desktop.size));
    const QWidgetList prepared = QApplication::topLevelWidgets();
    // Already in the state it shows in: the first showing changes none.
    for (QWidget *widget : prepared)
        QCOMPARE(widget->windowHandle()->windowStates().testFlag(Qt::WindowFullScreen), fullScreen);
    world.desktop.screen = world.desktop.screen.mirrored(); // the desktop changes before Fight Now
    world.fightNowAt(200, 100);

    BattlefieldWindow *w = world.battlefields.current();
    QVERIFY(w && prepared.contains(w));
    QCOMPARE(QApplication::topLevelWidgets().size(), prepared.size());
    QCOMPARE(world.desktop.broughtToFront, QList<WId>{w->winId()}); // over the program the player works in
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // What the window system holds for the window, not a fresh rendering.
    const auto grabbed = [w] {
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QTRY_COMPARE(grabbed().pixel(5, 5), world.desktop.screen.pixel(5, 5));
    const QImage onScreen = grabbed();
    QCOMPARE(onScreen.pixel(799, 599), world.desktop.screen.pixel(799, 599));
    QCOMPARE(onScreen.copy(200, 100, 40, 70), w->picture().copy(200, 100, 40, 70));
    QVERIFY(onScreen.copy(200, 100, 40, 70) != world.desktop.screen.copy(200, 100, 40, 70));
}

QTEST_MAIN(TestBattlefield)
#include "tst_battlefield.moc"
