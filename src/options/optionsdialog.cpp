#include "options/optionsdialog.h"

#include "about/dialogframe.h"
#include "about/placement.h"
#include "fight/gamestate.h"
#include "fight/services.h"
#include "shell/twips.h"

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

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

// A caption that needs more room than its designed box (the platform's font
// may be wider than the one the dialog was drawn for) gets it: first to the
// right, up to the next control on its row or the container's inner edge,
// then to the left, down to the previous control on its row. A control never
// becomes narrower and never overlaps another.
void fitCaption(QWidget *control)
{
    QRect box = control->geometry();
    const int need = control->sizeHint().width();
    if (need <= box.width())
        return;
    const QWidget *container = control->parentWidget();
    int left = container->contentsRect().left();
    int right = container->contentsRect().right();
    for (const QWidget *other : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other == control || other->isWindow() || g.bottom() < box.top() || g.top() > box.bottom())
            continue;
        if (g.left() > box.left())
            right = std::min(right, g.left() - 2);
        else
            left = std::max(left, g.right() + 2);
    }
    box.setRight(std::max(box.right(), std::min(right, box.left() + need - 1)));
    if (box.width() < need)
        box.setLeft(std::min(box.left(), std::max(left, box.right() + 1 - need)));
    control->setGeometry(box);
}

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TrigozaOptions::TrigozaOptions(GameState &state, SoundPlayer &sound, HelpViewer &help, const QIcon &icon,
                               QWidget *mainWindow, std::function<void()> onClosed, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_sound(sound)
    , m_help(help)
    , m_onClosed(std::move(onClosed))
{
    setUpGameDialog(this, QStringLiteral("TrigozaOptions"), QStringLiteral("Trigoza Options"), 3270, 4275);

    createControls();
    connectControls();
    placeControls();
    chainTabOrder();
    setHelpTopics();
    load(icon, mainWindow);
}

void TrigozaOptions::createControls()
{
    SoundOpt = named(new QCheckBox(QStringLiteral("&Sound effects"), this), "SoundOpt");
    MessageOpt = named(new QCheckBox(QStringLiteral("&Messages"), this), "MessageOpt");
    Appearence = named(new QGroupBox(QStringLiteral("Appearence"), this), "Appearence");
    UnlimitedArmorOpt = named(new QCheckBox(QStringLiteral("&Unlimited armor"), Appearence), "UnlimitedArmorOpt");
    AimOpt = named(new QCheckBox(QStringLiteral("&Aim"), Appearence), "AimOpt");
    ClearScreenOpt = named(new QCheckBox(QStringLiteral("&Clear screen"), Appearence), "ClearScreenOpt");
    BloodOpt = named(new QCheckBox(QStringLiteral("&Blood"), Appearence), "BloodOpt");
    ScrambleOpt = named(new QCheckBox(QStringLiteral("Sc&ramble"), Appearence), "ScrambleOpt");
    AnimationFrame = named(new QGroupBox(QStringLiteral("A&nimation"), this), "AnimationFrame");
    SmoothOpt = named(new QRadioButton(QStringLiteral("Sm&ooth mode"), AnimationFrame), "SmoothOpt");
    FastOpt = named(new QRadioButton(QStringLiteral("Fas&t mode"), AnimationFrame), "FastOpt");
    CustomDifficulty = named(new QGroupBox(QStringLiteral("Custom &delay"), this), "CustomDifficulty");
    ShortLabel = named(new QLabel(QStringLiteral("Short"), CustomDifficulty), "ShortLabel");
    LongLabel = named(new QLabel(QStringLiteral("Long"), CustomDifficulty), "LongLabel");
    CustomDelay = named(new QSlider(Qt::Horizontal, CustomDifficulty), "CustomDelay");
    OKButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    CancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");

    CustomDelay->setRange(DelayMin, DelayMax);
    CustomDelay->setSingleStep(200);
    CustomDelay->setPageStep(1000);
    CustomDelay->setTickInterval(200);
    CustomDelay->setTickPosition(QSlider::TicksBelow);
    CustomDelay->setValue(DelayMin);
    OKButton->setDefault(true);

    mnuWhatsThis = named(new QMenu(QStringLiteral("WhatsThis"), this), "mnuWhatsThis");
    mnuWhatsThis->addAction(QStringLiteral("&What's This?"))->setObjectName(QStringLiteral("mnuWhatsThisHelp"));
}

void TrigozaOptions::connectControls()
{
    connect(OKButton, &QPushButton::clicked, this, &TrigozaOptions::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TrigozaOptions::reject);
    connect(FastOpt, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            AimOpt->setEnabled(false);
    });
    connect(SmoothOpt, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            AimOpt->setEnabled(true);
    });
    auto *focusHelp = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(focusHelp, &QShortcut::activated, this, [this] {
        const int topic = helpTopicOf(focusWidget());
        if (topic > 0)
            m_help.showPopup(topic, this);
    });
}

void TrigozaOptions::placeControls()
{
    placeTwips(SoundOpt, 240, 120, 1335, 255);
    placeTwips(MessageOpt, 2040, 120, 1095, 255);
    placeTwips(Appearence, 120, 480, 3015, 1335);
    placeTwips(UnlimitedArmorOpt, 120, 240, 1455, 255);
    placeTwips(AimOpt, 1920, 240, 615, 255);
    placeTwips(ClearScreenOpt, 120, 600, 1215, 255);
    placeTwips(BloodOpt, 1920, 600, 735, 255);
    placeTwips(ScrambleOpt, 120, 960, 975, 255);
    placeTwips(AnimationFrame, 120, 1920, 3015, 615);
    placeTwips(SmoothOpt, 120, 240, 1335, 255);
    placeTwips(FastOpt, 1920, 240, 1070, 195);
    placeTwips(CustomDifficulty, 120, 2640, 3015, 1057);
    placeTwips(ShortLabel, 120, 240, 375, 195);
    placeTwips(LongLabel, 2520, 240, 360, 195);
    placeTwips(CustomDelay, 120, 480, 2775, 450);
    placeTwips(OKButton, 120, 3812, 1095, 375);
    placeTwips(CancelButton, 2040, 3812, 1095, 375);
    for (QWidget *captioned : std::initializer_list<QWidget *>{
             SoundOpt, MessageOpt, UnlimitedArmorOpt, AimOpt, ClearScreenOpt, BloodOpt, ScrambleOpt, SmoothOpt,
             FastOpt, ShortLabel, LongLabel})
        fitCaption(captioned);
}

void TrigozaOptions::chainTabOrder()
{
    const QList<QWidget *> order = {SoundOpt, MessageOpt, UnlimitedArmorOpt, AimOpt, ClearScreenOpt,
                                    BloodOpt, ScrambleOpt, SmoothOpt, FastOpt, CustomDelay,
                                    OKButton, CancelButton, CustomDifficulty, Appearence,
                                    AnimationFrame, ShortLabel, LongLabel};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void TrigozaOptions::setHelpTopics()
{
    const std::pair<QWidget *, int> topics[] = {
        {SoundOpt, 1},       {MessageOpt, 2},     {Appearence, 10},   {UnlimitedArmorOpt, 3}, {AimOpt, 4},
        {ClearScreenOpt, 5}, {BloodOpt, 6},       {ScrambleOpt, 13},  {AnimationFrame, 7},    {SmoothOpt, 7},
        {FastOpt, 7},        {CustomDifficulty, 8}, {ShortLabel, 8},  {LongLabel, 8},         {CustomDelay, 8},
        {OKButton, 11},      {CancelButton, 12}};
    for (const auto &[control, topic] : topics) {
        m_topics.insert(control, topic);
        control->installEventFilter(this);
    }
}

void TrigozaOptions::load(const QIcon &icon, QWidget *mainWindow)
{
    setWindowIcon(icon);
    PlaceNearMainWindow(this, mainWindow);

    if (m_sound.outputCount() == 0 && m_state.SoundEffects)
        SoundOpt->setChecked(false);
    if (m_sound.outputCount() == 0 && !m_state.SoundEffects)
        SoundOpt->setEnabled(false);
    if (m_sound.outputCount() > 0 && m_state.SoundEffects)
        SoundOpt->setChecked(true);

    MessageOpt->setChecked(m_state.Messages);
    UnlimitedArmorOpt->setChecked(m_state.UnlimitedArmor);
    ClearScreenOpt->setChecked(m_state.ClearScreen);
    BloodOpt->setChecked(m_state.Blood);
    AimOpt->setChecked(m_state.AimLines);
    ScrambleOpt->setChecked(m_state.Scramble);

    if (m_state.SmoothAnimation)
        SmoothOpt->setChecked(true);
    else
        FastOpt->setChecked(true);

    // A stored delay outside the slider's range is shown at the nearest end
    // and kept unless the player moves the slider.
    CustomDelay->setValue(std::clamp<int>(m_state.CustomLevelDelay, DelayMin, DelayMax));
    connect(CustomDelay, &QSlider::valueChanged, this, [this] { m_delayMoved = true; });
}

void TrigozaOptions::apply()
{
    m_state.Messages = MessageOpt->isChecked();
    m_state.UnlimitedArmor = UnlimitedArmorOpt->isChecked();
    if (m_state.UnlimitedArmor)
        m_state.BulletsLeft = 1;
    m_state.ClearScreen = ClearScreenOpt->isChecked();
    m_state.Blood = BloodOpt->isChecked();
    m_state.AimLines = AimOpt->isChecked();
    m_state.Scramble = ScrambleOpt->isChecked();
    m_state.SoundEffects = SoundOpt->isChecked();
    m_state.SmoothAnimation = SmoothOpt->isChecked();
    if (m_delayMoved)
        m_state.CustomLevelDelay = static_cast<int16_t>(CustomDelay->value());
    if (m_state.CheckedLevel == GameState::Level::Custom)
        m_state.DifficultyDelay = m_state.CustomLevelDelay;
}

void TrigozaOptions::accept()
{
    apply();
    QDialog::accept();
}

void TrigozaOptions::done(int result)
{
    QDialog::done(result);
    if (m_onClosed)
        m_onClosed();
}

int TrigozaOptions::helpTopicOf(const QWidget *control) const
{
    return m_topics.value(control, -1);
}

QWidget *TrigozaOptions::rightClickTarget(QWidget *control) const
{
    if (control == CustomDifficulty || control == ShortLabel || control == LongLabel || control == CustomDelay)
        return CustomDelay;
    if (control == Appearence || !m_topics.contains(control))
        return nullptr;
    return control;
}

int TrigozaOptions::helpTopicForRightClickOn(QWidget *control) const
{
    return helpTopicOf(rightClickTarget(control));
}

void TrigozaOptions::rightClickHelp(QWidget *control, const QPoint &globalPos)
{
    QWidget *target = rightClickTarget(control);
    if (!target)
        return;
    HelpControl = target;
    const QPointer<TrigozaOptions> self(this);
    const QAction *chosen = mnuWhatsThis->exec(globalPos);
    if (!self)
        return;
    if (chosen && chosen->objectName() == QLatin1String("mnuWhatsThisHelp"))
        m_help.showPopup(helpTopicOf(HelpControl), this);
    HelpControl = nullptr;
}

bool TrigozaOptions::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    const int topic = helpTopicOf(control);
    if (topic < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
            break;
        rightClickHelp(control, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::QueryWhatsThis:
        event->accept();
        return true;
    case QEvent::WhatsThis:
        QWhatsThis::leaveWhatsThisMode();
        m_help.showPopup(topic, this);
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
