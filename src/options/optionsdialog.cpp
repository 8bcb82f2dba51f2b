/*
 * Builds the Options dialog from fixed twip geometry, fills it from an Options record and writes
 * it back only on OK. The constructor's order matters: controls are created, connected, placed,
 * chained for tab order and given help topics before load runs, so load's setChecked calls already
 * drive the smooth/fast toggles that enable Aim. Help comes three ways through the m_topics map:
 * Shift+F1 on the focused control, the question-mark mode, and a right-click menu, the last two
 * through the event filter installed on each control. done runs onClosed on every closing path.
 */
#include "options/optionsdialog.h"

#include "ui/dialogframe.h"
#include "ui/placement.h"
#include "help/helpviewer.h"
#include "settings/options.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QWhatsThis>
#include <algorithm>

namespace {

constexpr int DelayMin = 1;
constexpr int DelayMax = 4000;

// A caption that needs more room than its designed box (the platform's font
// may be wider than the one the dialog was drawn for) gets it: first to the
// right, up to the next control on its row or the container's inner edge,
// then to the left, down to the previous control on its row. A control never
// becomes narrower and never overlaps another.
void fitCaption(QWidget *control)
{
    // Geometry is in the parent's coordinates, and the size hint is the width the caption needs in
    // the current font.
    QRect box = control->geometry();
    const int need = control->sizeHint().width();
    if (need <= box.width())
        return;
    const QWidget *container = control->parentWidget();
    int left = container->contentsRect().left();
    int right = container->contentsRect().right();
    // Only siblings that overlap the box vertically count; one starting right of the box's left
    // edge limits growth to the right, any other limits it to the left, each keeping a 2-pixel
    // gap.
    for (const QWidget *other : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other == control || other->isWindow() || g.bottom() < box.top() || g.top() > box.bottom())
            continue;
        if (g.left() > box.left())
            right = std::min(right, g.left() - 2);
        else
            left = std::max(left, g.right() + 2);
    }
    // Example: box from 10 to 59 (width 50), need 80, right limit 70: the right edge goes to
    // min(70, 89)=70, width 61; still short, so the left goes to max(0, 71-80)=0 with a left limit
    // of 0, width 71, and the caption stays clipped by 9.
    box.setRight(std::max(box.right(), std::min(right, box.left() + need - 1)));
    if (box.width() < need)
        box.setLeft(std::min(box.left(), std::max(left, box.right() + 1 - need)));
    control->setGeometry(box);
}

// Sets the object name and returns the widget, so each control is created, named and stored in one
// expression.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OptionsDialog::OptionsDialog(Options &options, bool soundAvailable, HelpViewer &help, const QIcon &icon,
                             QWidget *mainWindow, std::function<void()> onClosed, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
    , m_options(options)
    , m_soundAvailable(soundAvailable)
    , m_help(help)
    , m_onClosed(std::move(onClosed))
{
    setUpGameDialog(this, QStringLiteral("OptionsDialog"), tr("Trigoza Options"), 3270, 6110);

    createControls();
    connectControls();
    placeControls();
    chainTabOrder();
    setHelpTopics();
    load(icon, mainWindow);
}

void OptionsDialog::createControls()
{
    m_soundEffects = named(new QCheckBox(tr("&Sound effects"), this), "soundEffects");
    m_messages = named(new QCheckBox(tr("&Messages"), this), "messages");
    m_appearance = named(new QGroupBox(tr("Appearence"), this), "appearance");
    m_unlimitedArmor = named(new QCheckBox(tr("&Unlimited armor"), m_appearance), "unlimitedArmor");
    m_aim = named(new QCheckBox(tr("&Aim"), m_appearance), "aim");
    m_clearScreen = named(new QCheckBox(tr("&Clear screen"), m_appearance), "clearScreen");
    m_blood = named(new QCheckBox(tr("&Blood"), m_appearance), "blood");
    m_scramble = named(new QCheckBox(tr("Sc&ramble"), m_appearance), "scramble");
    m_animation = named(new QGroupBox(tr("A&nimation"), this), "animation");
    m_smoothMode = named(new QRadioButton(tr("Sm&ooth mode"), m_animation), "smoothMode");
    m_fastMode = named(new QRadioButton(tr("Fas&t mode"), m_animation), "fastMode");
    m_customDelayGroup = named(new QGroupBox(tr("Custom &delay"), this), "customDelayGroup");
    m_shortLabel = named(new QLabel(tr("Short"), m_customDelayGroup), "shortLabel");
    m_longLabel = named(new QLabel(tr("Long"), m_customDelayGroup), "longLabel");
    m_customDelay = named(new QSlider(Qt::Horizontal, m_customDelayGroup), "customDelay");
    m_timedFightGroup = named(new QGroupBox(tr("Timed Fight"), this), "timedFightGroup");
    m_fullScreenHolds = named(new QCheckBox(tr("Not during &full screen"), m_timedFightGroup),
                              "fullScreenHolds");
    m_desktop = named(new QGroupBox(tr("Desktop"), this), "desktop");
    m_trayIcon = named(new QCheckBox(tr("Show in the system tra&y"), m_desktop), "trayIcon");
    m_startWithDesktop = named(new QCheckBox(tr("Start &with the desktop"), m_desktop), "startWithDesktop");
    m_okButton = named(new QPushButton(tr("OK"), this), "okButton");
    m_cancelButton = named(new QPushButton(tr("Cancel"), this), "cancelButton");

    // One single step and one tick are 200 on the 1 to 4000 scale, a page step 1000.
    m_customDelay->setRange(DelayMin, DelayMax);
    m_customDelay->setSingleStep(200);
    m_customDelay->setPageStep(1000);
    m_customDelay->setTickInterval(200);
    m_customDelay->setTickPosition(QSlider::TicksBelow);
    m_customDelay->setValue(DelayMin);
    m_okButton->setDefault(true);

    m_whatsThisMenu = named(new QMenu(QStringLiteral("WhatsThis"), this), "whatsThisMenu");
    // The action's object name is how rightClickHelp recognises that it was chosen.
    m_whatsThisMenu->addAction(tr("&What's This?"))->setObjectName(QStringLiteral("whatsThisAction"));
}

void OptionsDialog::connectControls()
{
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    // Fast mode only disables Aim; its checked state stays, and apply still stores it.
    connect(m_fastMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_aim->setEnabled(false);
    });
    connect(m_smoothMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_aim->setEnabled(true);
    });
    // Controls without a topic give -1, so Shift+F1 on them does nothing.
    auto *focusHelp = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(focusHelp, &QShortcut::activated, this, [this] {
        const int topic = helpTopicOf(focusWidget());
        if (topic > 0)
            m_help.showPopup(topic, this);
    });
}

void OptionsDialog::placeControls()
{
    // Children of a group box are placed in the group box's coordinates, so their offsets start
    // again at 120.
    m_soundEffects->setGeometry(twipsRect(240, 120, 1335, 255));
    m_messages->setGeometry(twipsRect(2040, 120, 1095, 255));
    m_appearance->setGeometry(twipsRect(120, 480, 3015, 1335));
    m_unlimitedArmor->setGeometry(twipsRect(120, 240, 1455, 255));
    m_aim->setGeometry(twipsRect(1920, 240, 615, 255));
    m_clearScreen->setGeometry(twipsRect(120, 600, 1215, 255));
    m_blood->setGeometry(twipsRect(1920, 600, 735, 255));
    m_scramble->setGeometry(twipsRect(120, 960, 975, 255));
    m_animation->setGeometry(twipsRect(120, 1920, 3015, 615));
    m_smoothMode->setGeometry(twipsRect(120, 240, 1335, 255));
    m_fastMode->setGeometry(twipsRect(1920, 240, 1070, 195));
    m_customDelayGroup->setGeometry(twipsRect(120, 2640, 3015, 1057));
    m_shortLabel->setGeometry(twipsRect(120, 240, 375, 195));
    m_longLabel->setGeometry(twipsRect(2520, 240, 360, 195));
    m_customDelay->setGeometry(twipsRect(120, 480, 2775, 450));
    m_timedFightGroup->setGeometry(twipsRect(120, 3817, 3015, 615));
    m_fullScreenHolds->setGeometry(twipsRect(120, 240, 2775, 255));
    m_desktop->setGeometry(twipsRect(120, 4552, 3015, 975));
    m_trayIcon->setGeometry(twipsRect(120, 240, 2775, 255));
    m_startWithDesktop->setGeometry(twipsRect(120, 600, 2775, 255));
    m_okButton->setGeometry(twipsRect(120, 5647, 1095, 375));
    m_cancelButton->setGeometry(twipsRect(2040, 5647, 1095, 375));
    // Captions are fitted only after every control has its place, because fitCaption reads the
    // neighbours' final geometry.
    for (QWidget *captioned : std::initializer_list<QWidget *>{
             m_soundEffects, m_messages, m_unlimitedArmor, m_aim, m_clearScreen, m_blood, m_scramble, m_smoothMode,
             m_fastMode, m_shortLabel, m_longLabel, m_fullScreenHolds, m_trayIcon, m_startWithDesktop})
        fitCaption(captioned);
    widenToFit(this);
}

void OptionsDialog::chainTabOrder()
{
    // Each setTabOrder call puts the next widget right after the previous one, so the list gives
    // the whole chain from Sound effects to the Long label.
    const QList<QWidget *> order = {m_soundEffects, m_messages, m_unlimitedArmor, m_aim, m_clearScreen,
                                    m_blood, m_scramble, m_smoothMode, m_fastMode, m_customDelay,
                                    m_fullScreenHolds, m_trayIcon, m_startWithDesktop, m_okButton,
                                    m_cancelButton, m_customDelayGroup, m_appearance, m_animation,
                                    m_timedFightGroup, m_desktop, m_shortLabel, m_longLabel};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void OptionsDialog::setHelpTopics()
{
    // Several controls share a topic, the animation radio buttons 7 and the delay group's parts 8,
    // and each control here gets this dialog as its event filter.
    const std::pair<QWidget *, int> topics[] = {
        {m_soundEffects, 1},       {m_messages, 2},     {m_appearance, 10},   {m_unlimitedArmor, 3}, {m_aim, 4},
        {m_clearScreen, 5}, {m_blood, 6},       {m_scramble, 13},  {m_animation, 7},    {m_smoothMode, 7},
        {m_fastMode, 7},        {m_customDelayGroup, 8}, {m_shortLabel, 8},  {m_longLabel, 8},         {m_customDelay, 8},
        {m_okButton, 11},      {m_cancelButton, 12},    {m_timedFightGroup, 15}, {m_fullScreenHolds, 15},
        {m_desktop, 9},        {m_trayIcon, 16},        {m_startWithDesktop, 17}};
    for (const auto &[control, topic] : topics) {
        m_topics.insert(control, topic);
        control->installEventFilter(this);
    }
}

void OptionsDialog::load(const QIcon &icon, QWidget *mainWindow)
{
    setWindowIcon(icon);
    placeNearMainWindow(this, mainWindow);

    // Without sound, a stored "on" is shown unchecked, so OK stores "off"; a stored "off" leaves
    // the box disabled. With sound and a stored "off" the box keeps its unchecked default.
    if (!m_soundAvailable && m_options.soundEffects)
        m_soundEffects->setChecked(false);
    if (!m_soundAvailable && !m_options.soundEffects)
        m_soundEffects->setEnabled(false);
    if (m_soundAvailable && m_options.soundEffects)
        m_soundEffects->setChecked(true);

    m_messages->setChecked(m_options.messages);
    m_unlimitedArmor->setChecked(m_options.unlimitedArmor);
    m_clearScreen->setChecked(m_options.clearScreen);
    m_blood->setChecked(m_options.blood);
    m_aim->setChecked(m_options.aimLines);
    m_scramble->setChecked(m_options.scramble);
    m_fullScreenHolds->setChecked(m_options.fullScreenHolds);
    m_trayIcon->setChecked(m_options.trayIcon);
    m_startWithDesktop->setChecked(m_options.startWithDesktop);

    // Checking one radio button fires its toggled handler, which sets Aim's enabled state for the
    // loaded mode.
    if (m_options.smoothAnimation)
        m_smoothMode->setChecked(true);
    else
        m_fastMode->setChecked(true);

    // A stored delay outside the slider's range is shown at the nearest end
    // and kept unless the player moves the slider.
    m_customDelay->setValue(std::clamp<int>(m_options.customDelay, DelayMin, DelayMax));
    // The watcher is connected after the value is set, so only the player's moves set
    // m_delayMoved, never loading itself.
    connect(m_customDelay, &QSlider::valueChanged, this, [this] { m_delayMoved = true; });
}

void OptionsDialog::apply()
{
    m_options.messages = m_messages->isChecked();
    m_options.unlimitedArmor = m_unlimitedArmor->isChecked();
    m_options.clearScreen = m_clearScreen->isChecked();
    m_options.blood = m_blood->isChecked();
    m_options.aimLines = m_aim->isChecked();
    m_options.scramble = m_scramble->isChecked();
    m_options.soundEffects = m_soundEffects->isChecked();
    m_options.smoothAnimation = m_smoothMode->isChecked();
    m_options.fullScreenHolds = m_fullScreenHolds->isChecked();
    m_options.trayIcon = m_trayIcon->isChecked();
    m_options.startWithDesktop = m_startWithDesktop->isChecked();
    // The slider's range of 1 to 4000 fits in the int16_t field.
    if (m_delayMoved)
        m_options.customDelay = static_cast<int16_t>(m_customDelay->value());
    // For the Custom level the delay in use follows the stored custom delay, whether or not the
    // slider was moved.
    if (m_options.level == Level::Custom)
        m_options.difficultyDelay = m_options.customDelay;
}

void OptionsDialog::accept()
{
    apply();
    QDialog::accept();
}

// OK, Cancel, Escape and the close button all end here, so onClosed runs once per closing, after
// the dialog has already been hidden.
void OptionsDialog::done(int result)
{
    QDialog::done(result);
    if (m_onClosed)
        m_onClosed();
}

int OptionsDialog::helpTopicOf(const QWidget *control) const
{
    return m_topics.value(control, -1);
}

// The delay group, its labels and the slider all open the slider's menu; the Appearance and
// Desktop boxes have topics yet get no menu, nor does any control without a topic.
QWidget *OptionsDialog::rightClickTarget(QWidget *control) const
{
    if (control == m_customDelayGroup || control == m_shortLabel || control == m_longLabel || control == m_customDelay)
        return m_customDelay;
    if (control == m_appearance || control == m_desktop || !m_topics.contains(control))
        return nullptr;
    return control;
}

int OptionsDialog::helpTopicForRightClickOn(QWidget *control) const
{
    return helpTopicOf(rightClickTarget(control));
}

// m_helpControl is set only while the menu is open, so helpControl() names the control the menu is
// about.
void OptionsDialog::rightClickHelp(QWidget *control, const QPoint &globalPos)
{
    QWidget *target = rightClickTarget(control);
    if (!target)
        return;
    m_helpControl = target;
    // exec runs a nested event loop, during which the dialog can be deleted; the guarded pointer
    // makes the method return without touching members in that case.
    const QPointer<OptionsDialog> self(this);
    const QAction *chosen = m_whatsThisMenu->exec(globalPos);
    if (!self)
        return;
    if (chosen && chosen->objectName() == QLatin1String("whatsThisAction"))
        m_help.showPopup(helpTopicOf(m_helpControl), this);
    m_helpControl = nullptr;
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A control without a topic, or an object that is no widget, gets -1 and passes to the default
    // handling.
    auto *control = qobject_cast<QWidget *>(watched);
    const int topic = helpTopicOf(control);
    if (topic < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Only the right button's release opens the menu and is consumed; the press and other
        // buttons pass on.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
            break;
        rightClickHelp(control, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::QueryWhatsThis:
        // Accepting the query lets the question-mark mode treat the control as one that has help.
        event->accept();
        return true;
    case QEvent::WhatsThis:
        // The mode is left and the game's help popup is shown in place of a What's This text.
        QWhatsThis::leaveWhatsThisMode();
        m_help.showPopup(topic, this);
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
