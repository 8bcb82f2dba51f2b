// Fights on a desktop that keeps the pointer to itself and takes pictures of
// the screen only through its portal (Wayland): the load position, the recoil
// of the gunsight's picture, the word about a failed capture, and the
// permission for screenshots asked before the first fight.
#include "support/fightfixture.h"

#include <QtTest>

namespace {
struct PrivateFight : FightFixture
{
    PrivateFight()
    {
        desktop.pointerPrivate = true;
        desktop.cursor = QPoint(123, 45); // stale: never to be read
    }
    // A click where the battlefield last saw the pointer.
    void click(quint64 eventTime = 0) { fight.fireShot(eventTime); }
};
} // namespace

class TestPrivatePointer : public QObject
{
    Q_OBJECT
private slots:
    void firstPlaceLearnedIsTheLoadPosition_data();
    void firstPlaceLearnedIsTheLoadPosition();
    void recoilMovesTheGunsightPicture_data();
    void recoilMovesTheGunsightPicture();
    void captureProblemToldOnceAfterTheFight_data();
    void captureProblemToldOnceAfterTheFight();
    void keptRefusalCanBeAskedAgain_data();
    void keptRefusalCanBeAskedAgain();
    void permissionAskedBeforeTheFirstFight_data();
    void permissionAskedBeforeTheFirstFight();
    void permissionAskedWhenTimedFightIsFirstUsed();
    void unansweredQuestionKeepsTheDesktopOut();
};

void TestPrivatePointer::firstPlaceLearnedIsTheLoadPosition_data()
{
    QTest::addColumn<bool>("entered");
    QTest::newRow("first move") << false;
    QTest::newRow("entered before any move") << true;
}

void TestPrivatePointer::firstPlaceLearnedIsTheLoadPosition()
{
    QFETCH(bool, entered);
    PrivateFight f;
    f.fightNowAt(10, 10);
    if (entered)
        f.fight.pointerSeen(QPoint(200, 100));
    else
        f.fight.mouseMove(QPoint(200, 100), 500);
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), QPoint(200, 100));
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QVERIFY(f.fight.awaitsFirstMoveOfRun());

    f.fight.mouseMove(QPoint(200, 100), 510); // a notice where it was learned
    QVERIFY(!f.fight.attackTimer().isEnabled());
    f.fight.pointerSeen(QPoint(300, 300)); // a later enter teaches nothing
    f.clock.now = 4000;
    f.fight.mouseMove(QPoint(201, 100), 520);
    QVERIFY(f.fight.attackTimer().isEnabled());
    QCOMPARE(f.state().drawStartEventTime, quint64(520));
    QCOMPARE(f.state().drawStartTime, 4000.0);
    QVERIFY(f.desktop.cursorMoves.isEmpty());

    // The next fight learns its own load position.
    f.fight.leave();
    f.fightNowAt(10, 10);
    f.fight.mouseMove(QPoint(201, 100), 900);
    QVERIFY(!f.fight.attackTimer().isEnabled());
    QCOMPARE(QPoint(f.state().loadCursorX, f.state().loadCursorY), QPoint(201, 100));
}

void TestPrivatePointer::recoilMovesTheGunsightPicture_data()
{
    QTest::addColumn<QPoint>("moveTo"); // between the shots; null: no move
    QTest::addColumn<bool>("hits");
    QTest::addColumn<QPoint>("aim");
    // The enemy at 300,200: his hit box starts at column 303. The pointer
    // rests at 302,240, a column left of it; the kick is right 1, up 1.
    QTest::newRow("still: aims at the gunsight") << QPoint() << true << QPoint(303, 239);
    QTest::newRow("a notice where it rests") << QPoint(302, 240) << true << QPoint(303, 239);
    QTest::newRow("moved: the gunsight is back") << QPoint(302, 241) << false << QPoint(302, 241);
}

// The pointer stays; the gunsight's picture jumps by the kick, the next shot
// aims where it shows, and the player's next move brings it back.
void TestPrivatePointer::recoilMovesTheGunsightPicture()
{
    QFETCH(QPoint, moveTo);
    QFETCH(bool, hits);
    QFETCH(QPoint, aim);
    PrivateFight f;
    f.fightNowAt(300, 200);
    f.fight.mouseMove(QPoint(250, 190));
    f.fight.mouseMove(QPoint(302, 240)); // the draw

    f.random.queue = {0.5f, 0.0f, 0.0f}; // right 1, up 1
    f.click();
    QVERIFY(f.state().enemyAlive);
    QCOMPARE(f.view()->presented.last(), QRect(300, 238, 5, 5));
    QCOMPARE(f.view()->gunsightOffset, QPoint(1, -1));
    QVERIFY(f.desktop.cursorMoves.isEmpty());

    if (!moveTo.isNull())
        f.fight.mouseMove(moveTo);
    QCOMPARE(f.view()->gunsightOffset, aim - (moveTo.isNull() ? QPoint(302, 240) : moveTo));
    f.click();
    QCOMPARE(f.state().enemyAlive, !hits);
    QVERIFY(f.view()->presented.contains(QRect(aim - QPoint(2, 2), QSize(5, 5))));
    QVERIFY(f.desktop.cursorMoves.isEmpty());

    // A new fight shows the gunsight at the pointer again.
    f.fight.leave();
    f.fightNowAt(300, 200);
    QCOMPARE(f.state().sightOffset, QPoint());
}

Q_DECLARE_METATYPE(CaptureProblem)
Q_DECLARE_METATYPE(DesktopFamily)
Q_DECLARE_METATYPE(ScreenshotPermission)

void TestPrivatePointer::captureProblemToldOnceAfterTheFight_data()
{
    QTest::addColumn<CaptureProblem>("problem");
    QTest::addColumn<DesktopFamily>("family");
    QTest::addColumn<QString>("said"); // the box begins with it
    QTest::addColumn<QString>("advice"); // and holds it
    const QString plain = QStringLiteral(" The fight was shown on a plain background.");
    QTest::newRow("not allowed") << CaptureProblem{CaptureProblem::NotAllowed, {}} << DesktopFamily::Other
                                 << QStringLiteral("Your desktop did not allow Trigoza to take a picture of the "
                                                   "screen.") + plain
                                 << QStringLiteral("privacy settings");
    QTest::newRow("no answer") << CaptureProblem{CaptureProblem::NoAnswer, QStringLiteral("5000 ms")}
                               << DesktopFamily::Gnome
                               << QStringLiteral("Your desktop did not answer in time") << QStringLiteral("answer it");
    QTest::newRow("no portal on KDE") << CaptureProblem{CaptureProblem::NoService, {}} << DesktopFamily::Kde
                                      << QStringLiteral("Your desktop has no screenshot service")
                                      << QStringLiteral("xdg-desktop-portal-kde");
    QTest::newRow("no Pictures folder")
        << CaptureProblem{CaptureProblem::NoPicturesFolder, QStringLiteral("/home/p/Pictures")} << DesktopFamily::Kde
        << QStringLiteral("Your desktop saves every screenshot in your Pictures folder first, and there is no such "
                          "folder (/home/p/Pictures).")
        << QStringLiteral("Create the folder /home/p/Pictures");
    QTest::newRow("anything else") << CaptureProblem{CaptureProblem::Failed, QStringLiteral("the picture x could not "
                                                                                            "be read")}
                                   << DesktopFamily::Other
                                   << QStringLiteral("Trigoza could not take a picture of your desktop: the picture x "
                                                     "could not be read.") + plain
                                   << plain;
}

void TestPrivatePointer::captureProblemToldOnceAfterTheFight()
{
    QFETCH(CaptureProblem, problem);
    QFETCH(DesktopFamily, family);
    QFETCH(QString, said);
    QFETCH(QString, advice);
    PrivateFight f;
    f.desktop.screen = QImage();
    f.desktop.refusal = problem;
    f.desktop.desktopFamily = family;
    for (int boxesAfter : {2, 3}) { // cowardice and the capture, then cowardice alone
        f.fightNowAt(10, 10);
        QCOMPARE(f.view()->image.pixel(700, 500), f.view()->image.pixel(333, 111)); // the plain colour
        f.fight.leave();
        QCOMPARE(f.dialogs.boxes.size(), boxesAfter);
    }
    QCOMPARE(f.dialogs.boxes[1].title, QStringLiteral("Trigoza"));
    QVERIFY2(f.dialogs.boxes[1].text.startsWith(said), qPrintable(f.dialogs.boxes[1].text));
    QVERIFY2(f.dialogs.boxes[1].text.contains(advice), qPrintable(f.dialogs.boxes[1].text));
    QCOMPARE(f.desktop.permissionQuestions, 0);
}

void TestPrivatePointer::keptRefusalCanBeAskedAgain_data()
{
    QTest::addColumn<bool>("again");
    QTest::addColumn<ScreenshotPermission>("answer");
    QTest::addColumn<int>("boxesAfterNextFight"); // is a later problem told?
    QTest::newRow("no") << false << ScreenshotPermission::Granted << 3;
    QTest::newRow("yes, then allowed") << true << ScreenshotPermission::Granted << 4;
    QTest::newRow("yes, then refused again") << true << ScreenshotPermission::Denied << 3;
}

void TestPrivatePointer::keptRefusalCanBeAskedAgain()
{
    QFETCH(bool, again);
    QFETCH(ScreenshotPermission, answer);
    QFETCH(int, boxesAfterNextFight);
    PrivateFight f;
    f.desktop.screen = QImage();
    f.desktop.refusal = {CaptureProblem::NotAllowed, {}};
    f.desktop.desktopFamily = DesktopFamily::Gnome;
    f.desktop.permission = ScreenshotPermission::Denied;
    f.desktop.answer = answer;
    f.dialogs.answersYes = again;
    f.fightNowAt(10, 10);
    f.fight.leave();
    QCOMPARE(f.dialogs.boxes.size(), 2);
    QVERIFY2(f.dialogs.boxes[1].text.contains(QStringLiteral("GNOME keeps this answer")),
             qPrintable(f.dialogs.boxes[1].text));
    QVERIFY(f.dialogs.boxes[1].text.endsWith(QStringLiteral("\n\nAsk your desktop again now?")));
    QCOMPARE(f.desktop.forgottenRefusals, again ? 1 : 0);
    QCOMPARE(f.desktop.permissionQuestions, again ? 1 : 0);

    f.fightNowAt(10, 10);
    f.fight.leave();
    QCOMPARE(f.dialogs.boxes.size(), boxesAfterNextFight);
}

void TestPrivatePointer::permissionAskedBeforeTheFirstFight_data()
{
    QTest::addColumn<ScreenshotPermission>("stored");
    QTest::addColumn<bool>("clearScreen");
    QTest::addColumn<bool>("asked");
    QTest::newRow("nothing stored") << ScreenshotPermission::Unasked << false << true;
    QTest::newRow("nothing stored, no picture wanted") << ScreenshotPermission::Unasked << true << false;
    QTest::newRow("allowed") << ScreenshotPermission::Granted << false << false;
    QTest::newRow("refused") << ScreenshotPermission::Denied << false << false;
    QTest::newRow("no permission kept") << ScreenshotPermission::NotNeeded << false << false;
}

void TestPrivatePointer::permissionAskedBeforeTheFirstFight()
{
    QFETCH(ScreenshotPermission, stored);
    QFETCH(bool, clearScreen);
    QFETCH(bool, asked);
    PrivateFight f;
    f.desktop.permission = stored;
    f.options.clearScreen = clearScreen;
    f.fight.askForScreenshots(); // at start-up
    QCOMPARE(f.desktop.permissionQuestions, asked ? 1 : 0);
    QCOMPARE(f.dialogs.boxes.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(f.dialogs.boxes[0].text.startsWith(QStringLiteral("At the start of every fight Trigoza freezes "
                                                                  "your desktop")));
    // Once a run: neither Fight Now nor Timed Fight asks again.
    f.desktop.permission = ScreenshotPermission::Unasked;
    f.fightNowAt(10, 10);
    f.fight.leave();
    f.fight.toggleTimedFight();
    QCOMPARE(f.desktop.permissionQuestions, asked ? 1 : 0);
}

void TestPrivatePointer::permissionAskedWhenTimedFightIsFirstUsed()
{
    PrivateFight f;
    f.desktop.permission = ScreenshotPermission::Unasked;
    f.fight.toggleTimedFight();
    QCOMPARE(f.desktop.permissionQuestions, 1);
    QVERIFY(f.fight.timedFightTimer().isEnabled());
    QCOMPARE(f.dialogs.boxes.size(), 1);
}

// The desktop's question from start-up still waits on the player: a capture
// would bring it up again over the battlefield, so the fight goes without.
void TestPrivatePointer::unansweredQuestionKeepsTheDesktopOut()
{
    PrivateFight f;
    f.desktop.screen = QImage(800, 600, QImage::Format_RGB32);
    f.desktop.screen.fill(Qt::darkCyan);
    f.desktop.permission = ScreenshotPermission::Unasked;
    f.desktop.answer = ScreenshotPermission::Unasked;
    f.fightNowAt(10, 10);
    QCOMPARE(f.desktop.permissionQuestions, 1);
    QVERIFY(f.view()->image.pixel(700, 500) != QColor(Qt::darkCyan).rgb());
    f.fight.leave();
    QCOMPARE(f.dialogs.boxes.size(), 3); // why the game asks, cowardice, no picture
    QVERIFY2(f.dialogs.boxes[2].text.startsWith(QStringLiteral("Your desktop did not answer in time")),
             qPrintable(f.dialogs.boxes[2].text));

    f.desktop.permission = ScreenshotPermission::Granted; // answered meanwhile
    f.fightNowAt(10, 10);
    QCOMPARE(f.view()->image.pixel(700, 500), QColor(Qt::darkCyan).rgb());
}

QTEST_MAIN(TestPrivatePointer)
#include "tst_privatepointer.moc"
