/*
 * Puts the game's icon and menu in the system tray. The menu reuses the main window's actions,
 * found by object name, so the window's menus must exist first. followState chains onto the
 * callbacks of Fight and TimedFightHold, and watches the window's Show and Hide events, so that
 * refresh keeps the tooltip, the snooze command and the show or hide text current.
 */
#include "shell/trayicon.h"

#include "fight/fight.h"
#include "fight/timedfighthold.h"
#include "shell/mainwindow.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {
// One hour in milliseconds, the length of the snooze.
constexpr int HourMs = 60 * 60 * 1000;
}

TrayIcon::TrayIcon(MainWindow &window, Fight &fight, TimedFightHold &hold)
    : m_window(window), m_fight(fight), m_hold(hold), m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_icon = new QSystemTrayIcon(m_window.windowIcon(), this);
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_icon->setContextMenu(m_menu.get());
    buildMenu();
    followState();
    refresh();
}

TrayIcon::~TrayIcon()
{
    // Before its menu goes.
    delete m_icon;
}

QAction *TrayIcon::windowCommand(const char *name) const
{
    // findChild searches the window's children for the object name that MainWindow::addCommand
    // gave the action.
    auto *action = m_window.findChild<QAction *>(QLatin1String(name));
    Q_ASSERT(action);
    return action;
}

void TrayIcon::buildMenu()
{
    m_menu->addAction(windowCommand("fightNowAction"));
    m_menu->addAction(windowCommand("timedFightAction"));
    m_snooze = m_menu->addAction(tr("&Hold Timed Fight for 1 hour"), this, [this] { m_hold.snooze(HourMs); });
    m_snooze->setObjectName(QStringLiteral("snoozeAction"));
    m_menu->addSeparator();
    m_showWindow = m_menu->addAction(QString(), this, [this] { toggleWindow(); });
    m_showWindow->setObjectName(QStringLiteral("showWindowAction"));
    m_menu->addSeparator();
    m_menu->addAction(windowCommand("exitAction"));
}

void TrayIcon::followState()
{
    // A wrapped callback can run after this object is destroyed; the QPointer is then null, and
    // only the previous callback runs.
    const QPointer<TrayIcon> self(this);
    m_fight.onShellChanged = [self, previous = std::move(m_fight.onShellChanged)] {
        if (previous)
            previous();
        if (self)
            self->refresh();
    };
    m_hold.onChanged = [self, previous = std::move(m_hold.onChanged)] {
        if (previous)
            previous();
        if (self)
            self->refresh();
    };
    // Icon changes, such as the switch to the Timed Fight icon, follow into the tray.
    connect(&m_window, &QWidget::windowIconChanged, m_icon, &QSystemTrayIcon::setIcon);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click toggles the window, not a double click or the context menu.
        if (reason == QSystemTrayIcon::Trigger)
            toggleWindow();
    });
    m_window.installEventFilter(this);
}

void TrayIcon::setWanted(bool wanted)
{
    // Without an icon, a hidden window would have no way back, so it is shown again.
    m_icon->setVisible(wanted && QSystemTrayIcon::isSystemTrayAvailable());
    if (!m_icon->isVisible() && m_window.isHidden())
        toggleWindow();
}

bool TrayIcon::isShown() const
{
    return m_icon->isVisible();
}

QString TrayIcon::toolTip() const
{
    return m_icon->toolTip();
}

void TrayIcon::refresh()
{
    m_icon->setToolTip(m_hold.statusText());
    // Snooze is offered only while Timed Fight is on and not already snoozed.
    m_snooze->setEnabled(m_fight.isTimedFightOn() && !m_hold.holds(Hold::Snoozed));
    m_showWindow->setText(m_window.isHidden() ? tr("&Show Window") : tr("Hi&de Window"));
}

void TrayIcon::toggleWindow()
{
    if (m_window.isHidden()) {
        m_window.showNormal();
        m_window.raise();
        m_window.activateWindow();
    } else {
        m_window.hide();
    }
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // Show and Hide events keep the menu's text right, even when the window changes by other
    // means.
    if (watched == &m_window && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        refresh();
    return QObject::eventFilter(watched, event);
}
