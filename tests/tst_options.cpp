/*
 * Tests the options dialog, which is built over an Options value, a flag for whether any sound
 * output exists, a help object, a parent window and a callback counted on each close. init resets
 * that shared state before every test function, open builds a fresh dialog over it, and control
 * fetches the dialog's widgets by object name. OK copies the controls into Options, while every
 * other way of closing leaves Options as it was; either way the close callback runs once. Other
 * tests check the help topic each control gives by right click, What's This mode and Shift+F1, the
 * tab order, and the geometry designed in twips.
 */
#include "settings/options.h"
#include "options/optionsdialog.h"
#include "ui/twips.h"
#include "support/fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWhatsThis>
#include <QtTest>
#include <memory>

// The options the dialog may write, for comparing before and after.
static auto optionFields(const Options &o)
{
    // std::tuple compares member by member with ==, so one changed field makes the tuples differ.
    // The level field is not among them.
    return std::make_tuple(o.soundEffects, o.messages, o.blood, o.clearScreen, o.aimLines, o.smoothAnimation,
                           o.scramble, o.unlimitedArmor, o.customDelay, o.difficultyDelay, o.fullScreenHolds,
                           o.trayIcon, o.startWithDesktop);
}

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void soundBox_data();
    void soundBox();
    void loadShowsState_data();
    void loadShowsState();
    void okCopiesEveryBox();
    void fastModeGreysAimAndOkKeepsItsCheck();
    void customDelay_data();
    void customDelay();
    void delayOutsideSliderRange_data();
    void delayOutsideSliderRange();
    void closingWithoutOkChangesNothing_data();
    void closingWithoutOkChangesNothing();
    void rightClickTargets_data();
    void rightClickTargets();
    void rightClickMenuShowsTargetsTopic_data();
    void rightClickMenuShowsTargetsTopic();
    void questionMarkModeShowsControlsTopic_data();
    void questionMarkModeShowsControlsTopic();
    void shiftF1ShowsFocusedControlsTopic();
    void tabOrder();
    void layout_data();
    void layout();
    void captionsFitWithoutOverlap();
    void windowAndSlider();

private:
    std::unique_ptr<OptionsDialog> open();
    template <typename W>
    W *control(const char *name) const
    {
        // qFatal ends the whole run on a name that matches no control, instead of returning null.
        W *found = m_dialog->findChild<W *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    Options m_options;
    // The number of sound outputs; open passes only whether it is above zero.
    int m_outputs = 1;
    FakeHelp m_help;
    QWidget m_mainWindow;
    // Counted by the callback that open passes; every way of closing must raise it exactly once.
    int m_closed = 0;
    // Declared after m_mainWindow, so it is destroyed first, and a deleted child widget leaves its
    // parent's list.
    std::unique_ptr<OptionsDialog> m_dialog;
};

// QtTest runs init before every test function, so each starts from these values with no dialog;
// resetting m_dialog destroys the previous test's dialog.
void TestOptions::init()
{
    m_options = Options();
    // Smooth mode by default, so the aim box starts enabled.
    m_options.smoothAnimation = true;
    // With customDelay 1 the slider starts at its minimum, which gives the 1001 in
    // closingWithoutOkChangesNothing.
    m_options.customDelay = 1;
    // This is the delay that customDelay expects to remain when the Custom level is not checked.
    m_options.difficultyDelay = 300;
    m_outputs = 1;
    m_help = FakeHelp();
    m_closed = 0;
    m_dialog.reset();
}

std::unique_ptr<OptionsDialog> TestOptions::open()
{
    // The dialog writes into m_options itself, as the tests read it after accepting.
    return std::make_unique<OptionsDialog>(m_options, m_outputs > 0, m_help, QIcon(), &m_mainWindow,
                                            [this] { ++m_closed; });
}

void TestOptions::soundBox_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<bool>("soundEffects");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("afterOk");
    // Without an output the box is always unchecked and accepting writes false. The box stays
    // enabled only while the stored setting is on.
    QTest::newRow("no output, sound on") << 0 << true << false << true << false;
    QTest::newRow("no output, sound off") << 0 << false << false << false << false;
    QTest::newRow("output, sound on") << 1 << true << true << true << true;
    // Two outputs behave as one.
    QTest::newRow("output, sound off") << 2 << false << false << true << false;
}

void TestOptions::soundBox()
{
    QFETCH(int, outputs);
    QFETCH(bool, soundEffects);
    m_outputs = outputs;
    m_options.soundEffects = soundEffects;
    m_dialog = open();
    auto *box = control<QCheckBox>("soundEffects");
    QTEST(box->isChecked(), "checked");
    QTEST(box->isEnabled(), "enabled");
    m_dialog->accept();
    QTEST(m_options.soundEffects, "afterOk");
}

void TestOptions::loadShowsState_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("all on") << true;
    QTest::newRow("all off") << false;
}

void TestOptions::loadShowsState()
{
    QFETCH(bool, on);
    m_options.messages = m_options.unlimitedArmor = m_options.clearScreen = on;
    m_options.blood = m_options.aimLines = m_options.scramble = on;
    m_options.fullScreenHolds = m_options.trayIcon = m_options.startWithDesktop = on;
    m_dialog = open();
    for (const char *name : {"messages", "unlimitedArmor", "clearScreen", "blood", "aim", "scramble",
                             "fullScreenHolds", "trayIcon", "startWithDesktop"})
        QVERIFY2(control<QCheckBox>(name)->isChecked() == on, name);
    // Smooth mode comes from init.
    QVERIFY(control<QRadioButton>("smoothMode")->isChecked());
    QVERIFY(!control<QRadioButton>("fastMode")->isChecked());
}

void TestOptions::okCopiesEveryBox()
{
    m_dialog = open();
    for (const char *name : {"messages", "clearScreen", "blood", "aim", "scramble", "soundEffects", "startWithDesktop"})
        control<QCheckBox>(name)->setChecked(true);
    for (const char *name : {"fullScreenHolds", "trayIcon"})
        control<QCheckBox>(name)->setChecked(false);
    control<QRadioButton>("fastMode")->setChecked(true);
    control<QPushButton>("okButton")->click();
    QVERIFY(m_options.messages && m_options.clearScreen && m_options.blood && m_options.aimLines && m_options.scramble
            && m_options.soundEffects && m_options.startWithDesktop);
    QVERIFY(!m_options.fullScreenHolds && !m_options.trayIcon);
    QVERIFY(!m_options.smoothAnimation);
    QVERIFY(!m_options.unlimitedArmor);
    // OK both accepts the dialog and runs the close callback once.
    QCOMPARE(m_closed, 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void TestOptions::fastModeGreysAimAndOkKeepsItsCheck()
{
    m_options.smoothAnimation = false;
    m_options.aimLines = true;
    m_dialog = open();
    auto *aim = control<QCheckBox>("aim");
    QVERIFY(control<QRadioButton>("fastMode")->isChecked());
    // Fast mode greys the aim box without clearing its check, and accepting keeps aimLines as it
    // was.
    QVERIFY(!aim->isEnabled());
    QVERIFY(aim->isChecked());

    control<QRadioButton>("smoothMode")->click();
    QVERIFY(aim->isEnabled());
    control<QRadioButton>("fastMode")->click();
    QVERIFY(!aim->isEnabled());
    QVERIFY(aim->isChecked());

    m_dialog->accept();
    QVERIFY(m_options.aimLines);
    QVERIFY(!m_options.smoothAnimation);
}

void TestOptions::customDelay_data()
{
    QTest::addColumn<Level>("checkedLevel");
    QTest::addColumn<int>("difficultyDelay");
    QTest::newRow("Intermediate checked") << Level::Intermediate << 300;
    // Only with Custom checked does the slider's value also become difficultyDelay; otherwise
    // init's 300 stays.
    QTest::newRow("Custom checked") << Level::Custom << 1500;
    // Level::None behaves like Intermediate here.
    QTest::newRow("no level checked") << Level::None << 300;
}

void TestOptions::customDelay()
{
    QFETCH(Level, checkedLevel);
    m_options.level = checkedLevel;
    m_dialog = open();
    control<QSlider>("customDelay")->setValue(1500);
    m_dialog->accept();
    QCOMPARE(m_options.customDelay, 1500);
    QTEST(int(m_options.difficultyDelay), "difficultyDelay");
}

void TestOptions::delayOutsideSliderRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("in range") << 2600 << 2600;
    // The slider spans 1 to 4000, so 9000 shows as 4000, and 0 or -5 shows as 1.
    QTest::newRow("above") << 9000 << 4000;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
}

void TestOptions::delayOutsideSliderRange()
{
    QFETCH(int, stored);
    m_options.customDelay = static_cast<int16_t>(stored);
    m_options.level = Level::Custom;
    m_options.difficultyDelay = static_cast<int16_t>(stored);
    m_dialog = open();
    QTEST(control<QSlider>("customDelay")->value(), "shown");
    m_dialog->accept();
    QCOMPARE(int(m_options.customDelay), stored); // kept: the slider was not moved
    QCOMPARE(int(m_options.difficultyDelay), stored);
}

void TestOptions::closingWithoutOkChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close button") << "close";
}

void TestOptions::closingWithoutOkChangesNothing()
{
    QFETCH(QString, how);
    m_options.level = Level::Custom;
    // With Custom checked and difficultyDelay at 1, a slider change copied on close would show up
    // in difficultyDelay too.
    m_options.difficultyDelay = 1;
    const auto before = optionFields(m_options);
    m_dialog = open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // PageUp moves by the page step of 1000 from init's 1, giving 1001.
    QTest::keyClick(control<QSlider>("customDelay"), Qt::Key_PageUp);
    QCOMPARE(control<QSlider>("customDelay")->value(), 1001);
    // Every box is toggled, so any copy on close would change some field.
    for (const char *name : {"soundEffects", "messages", "unlimitedArmor", "blood", "aim", "fullScreenHolds", "trayIcon",
                             "startWithDesktop"})
        control<QCheckBox>(name)->toggle();
    control<QRadioButton>("fastMode")->click();

    if (how == QLatin1String("cancel"))
        control<QPushButton>("cancelButton")->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    else
        m_dialog->close();

    // All three ways hide the dialog, leave every field as it was and run the close callback once.
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(optionFields(m_options) == before);
    QCOMPARE(m_closed, 1);
}

void TestOptions::rightClickTargets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("topic");
    // A topic of -1 means the widget gives no help topic. Both labels share the slider's topic 8,
    // and both mode buttons share their group's 7.
    const QList<std::pair<const char *, int>> rows = {
        {"soundEffects", 1},     {"messages", 2},        {"unlimitedArmor", 3}, {"aim", 4},
        {"clearScreen", 5}, {"blood", 6},        {"scramble", 13},      {"smoothMode", 7},
        {"fastMode", 7},      {"animation", 7},    {"okButton", 11},         {"cancelButton", 12},
        {"customDelayGroup", 8}, {"shortLabel", 8},    {"longLabel", 8},         {"customDelay", 8},
        {"appearance", -1},  {"OptionsDialog", -1},   {"fullScreenHolds", 15}, {"timedFightGroup", 15},
        {"trayIcon", 16},    {"startWithDesktop", 17}, {"desktop", -1}};
    for (const auto &[name, topic] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << topic;
}

void TestOptions::rightClickTargets()
{
    QFETCH(QString, name);
    m_dialog = open();
    // The dialog itself is matched by its own object name, since findChild searches only its
    // children.
    QWidget *clicked = name == m_dialog->objectName() ? m_dialog.get() : m_dialog->findChild<QWidget *>(name);
    QVERIFY(clicked);
    QTEST(m_dialog->helpTopicForRightClickOn(clicked), "topic");
}

void TestOptions::rightClickMenuShowsTargetsTopic_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QList<int>>("popups");
    QTest::newRow("label offers the slider") << "longLabel" << "customDelay" << true << QList<int>{8};
    QTest::newRow("menu dismissed") << "shortLabel" << "customDelay" << false << QList<int>{};
    QTest::newRow("greyed aim box") << "aim" << "aim" << true << QList<int>{4};
    QTest::newRow("appearence frame: no menu") << "appearance" << "" << true << QList<int>{};
}

void TestOptions::rightClickMenuShowsTargetsTopic()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(bool, choose);
    // Fast mode greys the aim box, so the greyed row checks that a right click on a disabled box
    // still works.
    m_options.smoothAnimation = false; // greys the aim box
    m_dialog = open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));

    QString helpControlWhileOpen = QStringLiteral("menu never opened");
    // Queued before the click, the timer fires inside the menu's own event loop while the
    // right-click menu is open. When no menu opens, it finds no popup and returns.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The test expects helpControl, while the menu is open, to be the control the menu
        // explains: a label gives the slider.
        helpControlWhileOpen = m_dialog->helpControl() ? m_dialog->helpControl()->objectName() : QString();
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("&What's This?"));
        if (choose) {
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QWidget *clicked = m_dialog->findChild<QWidget *>(name);
    // The click lands two pixels in at mid-height, on the widget's own area.
    QTest::mouseClick(clicked, Qt::RightButton, {}, QPoint(2, clicked->height() / 2));

    QTEST(m_help.popups, "popups");
    // Whether the item was chosen or the menu dismissed, the help control is cleared once the menu
    // closes.
    QCOMPARE(m_dialog->helpControl(), nullptr);
    // With no target, QTRY_COMPARE spins the event loop so the queued timer does run, and the text
    // must still say the menu never opened.
    if (!target.isEmpty())
        QCOMPARE(helpControlWhileOpen, target);
    else
        QTRY_COMPARE(helpControlWhileOpen, QStringLiteral("menu never opened"));
}

void TestOptions::questionMarkModeShowsControlsTopic_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("topic");
    QTest::newRow("blood box") << "blood" << QPoint(5, 5) << 6;
    // In What's This mode the frames have topics of their own, 10 and 9, for clicks on their bare
    // area, although right-clicking them gives none.
    QTest::newRow("appearence frame's own area") << "appearance" << QPoint(150, 70) << 10;
    QTest::newRow("desktop frame's own area") << "desktop" << QPoint(150, 5) << 9;
    QTest::newRow("start with the desktop box") << "startWithDesktop" << QPoint(5, 5) << 17;
    QTest::newRow("short label") << "shortLabel" << QPoint(3, 3) << 8;
    QTest::newRow("greyed aim box") << "aim" << QPoint(5, 5) << 4;
}

void TestOptions::questionMarkModeShowsControlsTopic()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    m_options.smoothAnimation = false;
    m_dialog = open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QWidget *clicked = m_dialog->findChild<QWidget *>(name);
    // Makes sure the click hits the named widget and not one of its children, so the frame rows
    // test the frame's own topic.
    QVERIFY(!clicked->childAt(at));

    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(clicked, Qt::LeftButton, {}, at);
    // A click in What's This mode shows one topic and leaves the mode.
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QFETCH(int, topic);
    QCOMPARE(m_help.popups, QList<int>{topic});
}

void TestOptions::shiftF1ShowsFocusedControlsTopic()
{
    m_dialog = open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    control<QSlider>("customDelay")->setFocus();
    // Shift+F1 uses the focused control's topic.
    QTest::keyClick(control<QSlider>("customDelay"), Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(m_help.popups, QList<int>{8});
}

void TestOptions::tabOrder()
{
    m_dialog = open();
    const QStringList expected = {"soundEffects", "messages", "unlimitedArmor", "aim", "clearScreen",
                                  "blood", "scramble", "smoothMode", "fastMode", "customDelay",
                                  "fullScreenHolds", "trayIcon", "startWithDesktop", "okButton", "cancelButton"};
    QStringList chain;
    // Walks the circular focus chain once round from soundEffects, keeping only the listed names,
    // so labels, frames and other stops do not count.
    QWidget *w = control<QWidget>("soundEffects");
    do {
        if (expected.contains(w->objectName()))
            chain.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != control<QWidget>("soundEffects"));
    QCOMPARE(chain, expected);
}

void TestOptions::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("soundEffects") << "soundEffects" << "OptionsDialog" << "&Sound effects" << QRect(240, 120, 1335, 255);
    // Each rectangle is in twips, relative to the container named in the row, and is converted to
    // pixels below.
    QTest::newRow("appearance") << "appearance" << "OptionsDialog" << "Appearence" << QRect(120, 480, 3015, 1335);
    QTest::newRow("scramble") << "scramble" << "appearance" << "Sc&ramble" << QRect(120, 960, 975, 255);
    QTest::newRow("fastMode") << "fastMode" << "animation" << "Fas&t mode" << QRect(1920, 240, 1070, 195);
    QTest::newRow("customDelayGroup") << "customDelayGroup" << "OptionsDialog" << "Custom &delay" << QRect(120, 2640, 3015, 1057);
    QTest::newRow("longLabel") << "longLabel" << "customDelayGroup" << "Long" << QRect(2520, 240, 360, 195);
    // The slider has no caption, so the expected caption is empty.
    QTest::newRow("customDelay") << "customDelay" << "customDelayGroup" << "" << QRect(120, 480, 2775, 450);
    QTest::newRow("timedFightGroup") << "timedFightGroup" << "OptionsDialog" << "Timed Fight" << QRect(120, 3817, 3015, 615);
    QTest::newRow("fullScreenHolds") << "fullScreenHolds" << "timedFightGroup" << "Not during &full screen"
                                     << QRect(120, 240, 2775, 255);
    QTest::newRow("desktop") << "desktop" << "OptionsDialog" << "Desktop" << QRect(120, 4552, 3015, 975);
    QTest::newRow("trayIcon") << "trayIcon" << "desktop" << "Show in the system tra&y" << QRect(120, 240, 2775, 255);
    QTest::newRow("startWithDesktop") << "startWithDesktop" << "desktop" << "Start &with the desktop"
                                      << QRect(120, 600, 2775, 255);
    QTest::newRow("cancelButton") << "cancelButton" << "OptionsDialog" << "Cancel" << QRect(2040, 5647, 1095, 375);
}

void TestOptions::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    m_dialog = open();
    QWidget *w = m_dialog->findChild<QWidget *>(name);
    QVERIFY(w);
    QTEST(w->parentWidget()->objectName(), "container");
    QString caption;
    // Buttons give their text, frames their title and labels their text; any other widget keeps an
    // empty caption.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        caption = button->text();
    else if (auto *frame = qobject_cast<QGroupBox *>(w))
        caption = frame->title();
    else if (auto *label = qobject_cast<QLabel *>(w))
        caption = label->text();
    QTEST(caption, "caption");

    // Top and height as designed; a caption wider than designed may widen its
    // box, so the box covers at least the designed one.
    const QRect designed(twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y()), twipsToPixelsX(twips.width()),
                         twipsToPixelsY(twips.height()));
    const QRect actual = w->geometry();
    QCOMPARE(actual.top(), designed.top());
    QCOMPARE(actual.height(), designed.height());
    QVERIFY2(actual.left() <= designed.left() && actual.right() >= designed.right(),
             qPrintable(QStringLiteral("%1,%2 %3 wide").arg(actual.x()).arg(actual.y()).arg(actual.width())));
    const bool fitted = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QLabel *>(w);
    // Fitted widgets whose size hint is wider than designed may be widened. All others must match
    // the designed box exactly.
    if (!fitted || w->sizeHint().width() <= designed.width())
        QCOMPARE(actual, designed);
}

void TestOptions::captionsFitWithoutOverlap()
{
    m_dialog = open();
    for (QWidget *container : {static_cast<QWidget *>(m_dialog.get()), control<QWidget>("appearance"),
                               control<QWidget>("animation"), control<QWidget>("customDelayGroup"),
                               control<QWidget>("timedFightGroup"), control<QWidget>("desktop")}) {
        QList<QWidget *> children;
        // Direct children only, leaving out any that are windows of their own.
        for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow())
                children.append(w);
        }
        for (QWidget *w : children) {
            if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QLabel *>(w))
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            // Each child lies inside its container and overlaps no sibling, and fitted ones are at
            // least as wide as their size hint.
            QVERIFY2(container->rect().contains(w->geometry()), qPrintable(w->objectName()));
            for (QWidget *other : children) {
                if (other != w)
                    QVERIFY2(!w->geometry().intersects(other->geometry()),
                             qPrintable(w->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
            }
        }
    }
}

void TestOptions::windowAndSlider()
{
    m_dialog = open();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Trigoza Options"));
    // The size is fixed: 3270 by 6110 twips, with the minimum size equal to the maximum.
    QCOMPARE(m_dialog->size(), QSize(twipsToPixelsX(3270), twipsToPixelsY(6110)));
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    // The title bar offers context help and close, but neither minimize nor maximize.
    QVERIFY(flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(control<QPushButton>("okButton")->isDefault());

    auto *slider = control<QSlider>("customDelay");
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 4000);
    // These steps match the ones other tests rely on, the page step of 1000 above all.
    QCOMPARE(slider->singleStep(), 200);
    QCOMPARE(slider->pageStep(), 1000);
    QCOMPARE(slider->tickInterval(), 200);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
    // The short end of the scale lies to the left of the long end.
    QCOMPARE(control<QLabel>("shortLabel")->x() < control<QLabel>("longLabel")->x(), true);
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
