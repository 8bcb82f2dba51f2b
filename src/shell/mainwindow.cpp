/*
 * Builds a fixed-size main window whose only content is a menu bar, and routes each menu command
 * to Fight, Shell, HelpViewer or one of the dialog callbacks. Each command is a QAction with an
 * object name, which lets other code find it by name. refresh() copies Fight's and Options' state
 * into the enabled flags, the check marks and the window icon. The constructor hooks refresh and
 * bringToFront into Fight's callbacks. Every dialog goes through openDialog, which pauses Timed
 * Fight until the dialog's close callback resumes it. startUp places, shows and draws the window
 * before Shell's start-up runs, and closeEvent saves the settings once and ends the application.
 */
#include "shell/mainwindow.h"

#include "fight/fight.h"
#include "help/helpviewer.h"
#include "shell/shell.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace {
// twipsToPixelsX turns this into pixels; it is only a lower bound, because the menu bar's width
// can raise it.
constexpr double ClientWidthTwips = 2040;
}

// The title-bar buttons are listed explicitly after CustomizeWindowHint, so the window offers
// minimize and close but no maximize.
MainWindow::MainWindow(const Options &options, Fight &fight, Shell &shell, HelpViewer &help, const QIcon &mainIcon,
                       const QIcon &timedFightIcon)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint),
      m_options(options), m_fight(fight), m_shell(shell), m_help(help), m_mainIcon(mainIcon),
      m_timedFightIcon(timedFightIcon)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Trigoza"));
    setWindowIcon(m_mainIcon);
    auto *client = new QWidget(this);
    // A client of zero height makes the fixed height below equal to the menu bar's height alone.
    client->setFixedHeight(0);
    setCentralWidget(client);
    buildMenus();
    // The client area is 2040 twips wide, or as wide as the menu bar needs with
    // this system's menu font, so that no menu hides behind an overflow arrow.
    setFixedSize(qMax(twipsToPixelsX(ClientWidthTwips), menuBar()->sizeHint().width()),
                 menuBar()->sizeHint().height());

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape only minimizes the window; it never closes it.
    connect(escape, &QShortcut::activated, this, &QWidget::showMinimized);

    // These assignments replace whatever Fight held before; TrayIcon later wraps onShellChanged
    // and calls this one first.
    m_fight.onShellChanged = [this] { refresh(); };
    m_fight.onShowMainWindow = [this] { bringToFront(); };
    // This must come after buildMenus, because refresh dereferences the actions it creates.
    refresh();
}

// The object name is what TrayIcon::windowCommand looks up with findChild, so renaming an action
// breaks the tray menu; the command is moved into the slot, which has this window as its context.
QAction *MainWindow::addCommand(QMenu *menu, const QString &name, const QString &caption,
                               std::function<void()> command)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return action;
}

void MainWindow::buildMenus()
{
    QMenu *game = menuBar()->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("gameMenu"));
    m_fightNow = addCommand(game, QStringLiteral("fightNowAction"), tr("&Fight Now!"), [this] {
        m_fight.fightNow();
    });
    m_fightNow->setShortcut(QKeySequence(Qt::Key_F2));
    m_timedFight = addCommand(game, QStringLiteral("timedFightAction"), tr("&Timed Fight"), [this] {
        m_fight.toggleTimedFight();
    });
    m_timedFight->setCheckable(true);
    game->addSeparator();
    addCommand(game, QStringLiteral("optionsAction"), tr("&Options..."), [this] { openDialog(openOptions); });
    addCommand(game, QStringLiteral("bestTimesAction"), tr("&Best Times..."), [this] {
        openDialog(openBestTimes);
    });
    addCommand(game, QStringLiteral("statisticsAction"), tr("&Statistics..."), [this] {
        openDialog(openStatistics);
    });
    m_replayLastFight = addCommand(game, QStringLiteral("replayLastFightAction"), tr("&Replay Last Fight"),
                                   [this] { openDialog(openReplayLastFight); });
    // The action starts disabled; its real state is decided each time the Game menu opens.
    m_replayLastFight->setEnabled(false);
    addCommand(game, QStringLiteral("openFightAction"), tr("O&pen Fight..."), [this] { openDialog(openFight); });
    // The history is asked only here: it need not be open before the menu is.
    connect(game, &QMenu::aboutToShow, this, [this] {
        // When no hasFightToReplay callback is set, the command stays disabled.
        m_replayLastFight->setEnabled(hasFightToReplay && hasFightToReplay());
    });
    game->addSeparator();
    addCommand(game, QStringLiteral("exitAction"), tr("E&xit"), [this] { close(); });

    QMenu *difficulty = menuBar()->addMenu(tr("&Difficulty"));
    difficulty->setObjectName(QStringLiteral("difficultyMenu"));
    // m_levels has four slots, indexed in difficultyLevels() order, and refresh uses the same
    // index, so this loop needs at most four levels.
    for (std::size_t i = 0; i < difficultyLevels().size(); ++i) {
        const LevelInfo &info = difficultyLevels()[i];
        const QString name = QString::fromLatin1(info.name);
        const Level level = info.level;
        // The object name is the level's name in lower case plus "Action"; for example, a level
        // named Intermediate gets intermediateAction.
        m_levels[i] = addCommand(difficulty, name.toLower() + QStringLiteral("Action"), levelCaption(level), [this, level] {
            m_shell.chooseLevel(level);
            // chooseLevel sets m_options.level, and refresh reads it to move the check mark to
            // this command.
            refresh();
        });
        m_levels[i]->setCheckable(true);
    }

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction *topics = addCommand(help, QStringLiteral("helpTopicsAction"), tr("&Help Topics"), [this] {
        m_help.showContents();
    });
    topics->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    addCommand(help, QStringLiteral("aboutAction"), tr("&About Trigoza"), [this] { openDialog(openAbout); });
}

void MainWindow::bringToFront()
{
    showNormal();
    raise();
    activateWindow();
}

QString MainWindow::levelCaption(Level level)
{
    switch (level) {
    case Level::Beginner:
        return tr("&Beginner");
    case Level::Intermediate:
        return tr("&Intermediate");
    case Level::Expert:
        return tr("&Expert");
    case Level::Custom:
        return tr("&Custom");
    // None, like any value not listed here, yields an empty caption.
    case Level::None:
        break;
    }
    return QString();
}

void MainWindow::refresh()
{
    m_fightNow->setEnabled(m_fight.canFightNow());
    m_timedFight->setChecked(m_fight.isTimedFightOn());
    // Without a timedFightStatus callback, the status tip keeps its previous text.
    if (timedFightStatus)
        m_timedFight->setStatusTip(timedFightStatus());
    for (std::size_t i = 0; i < difficultyLevels().size(); ++i)
        m_levels[i]->setChecked(m_options.level == difficultyLevels()[i].level);
    // Changing the icon emits windowIconChanged, which TrayIcon forwards to the tray icon.
    setWindowIcon(m_fight.isTimedFightOn() ? m_timedFightIcon : m_mainIcon);
}

// The open callback receives reenable and must call it when its dialog closes; when no opener is
// set, Timed Fight resumes at once so that the pause is never left on.
void MainWindow::openDialog(const std::function<void(std::function<void()>)> &open)
{
    m_fight.pauseTimedFight();
    auto reenable = [this] { m_fight.resumeTimedFight(); };
    if (open)
        open(reenable);
    else
        reenable();
}

QPointF MainWindow::positionTwips() const
{
    // The frame's corner is used, title bar included, to match the outer size that startUp clamps
    // with.
    const QPoint p = frameGeometry().topLeft();
    return {pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y())};
}

void MainWindow::showDrawn()
{
    // The window is drawn before the rest of start-up runs, as soon as the
    // window system has mapped it (at most a short wait). No command comes
    // through meanwhile: user input waits, and Fight Now is still disabled.
    QElapsedTimer waited;
    waited.start();
    // The loop ends when the window is exposed, when it has no native handle, or after 200 ms;
    // each pass blocks for at most 10 ms while waiting for events.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    // A last pass handles the paint that was queued once the window became exposed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool MainWindow::startUp(const ThemeFolders &themeFolders, const QString &programFolder)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 pixel screen is assumed for the clamping.
    const QSize screenPx = screen ? screen->geometry().size() : QSize(1024, 768);
    const QSizeF screenTwips(pixelsToTwipsX(screenPx.width()), pixelsToTwipsY(screenPx.height()));
    const QSize outer = frameGeometry().size();
    const QPointF at = m_shell.storedWindowPosition(screenTwips, QSizeF(pixelsToTwipsX(outer.width()),
                                                                        pixelsToTwipsY(outer.height())));
    // The window is moved before show(), so it first appears at the stored place.
    move(twipsToPixelsX(at.x()), twipsToPixelsY(at.y()));
    show();
    showDrawn();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool started = m_shell.startUp(themeFolders, programFolder);
    // The refresh picks up what start-up changed, such as Fight Now being enabled and Timed Fight
    // being on.
    refresh();
    QApplication::restoreOverrideCursor();
    return started;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The flag makes the settings writes and the help viewer's quit run only on the first close.
    if (!m_shutDown) {
        m_shutDown = true;
        const QPointF at = positionTwips();
        // A null position while minimized leaves the stored Window_X and Window_Y untouched.
        m_shell.shutDown(isMinimized() ? nullptr : &at);
        m_help.quit();
    }
    event->accept();
    QApplication::quit();
}
