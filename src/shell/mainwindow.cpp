#include "shell/mainwindow.h"

#include "fight/fight.h"
#include "fight/services.h"
#include "shell/shell.h"
#include "shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace {
constexpr double ClientWidthTwips = 2040;
}

Trigoza95::Trigoza95(GameState &state, Fight &fight, Shell &shell, HelpViewer &help, const QIcon &mainIcon,
                     const QIcon &timedFightIcon)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_fight(fight), m_shell(shell), m_help(help), m_mainIcon(mainIcon),
      m_timedFightIcon(timedFightIcon)
{
    setObjectName(QStringLiteral("Trigoza95"));
    setWindowTitle(QStringLiteral("Trigoza"));
    setWindowIcon(m_mainIcon);
    auto *client = new QWidget(this);
    client->setFixedHeight(0);
    setCentralWidget(client);
    buildMenus();
    // The client area is 2040 twips wide, or as wide as the menu bar needs with
    // this system's menu font, so that no menu hides behind an overflow arrow.
    setFixedSize(qMax(twipsToPixelsX(ClientWidthTwips), menuBar()->sizeHint().width()),
                 menuBar()->sizeHint().height());

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::showMinimized);

    m_fight.onShellChanged = [this] { refresh(); };
    m_fight.onShowMainWindow = [this] {
        showNormal();
        raise();
        activateWindow();
    };
    refresh();
}

QAction *Trigoza95::addCommand(QMenu *menu, const QString &name, const QString &caption,
                               std::function<void()> command)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return action;
}

void Trigoza95::buildMenus()
{
    QMenu *game = menuBar()->addMenu(QStringLiteral("&Game"));
    game->setObjectName(QStringLiteral("GameMen"));
    m_fightNow = addCommand(game, QStringLiteral("FightNowMnu"), QStringLiteral("&Fight Now!"), [this] {
        m_fight.FightNow();
    });
    m_fightNow->setShortcut(QKeySequence(Qt::Key_F2));
    m_timedFight = addCommand(game, QStringLiteral("TimedFightMnu"), QStringLiteral("&Timed Fight"), [this] {
        m_fight.ToggleTimedFight();
    });
    m_timedFight->setCheckable(true);
    game->addSeparator()->setObjectName(QStringLiteral("Blan3Mnu"));
    addCommand(game, QStringLiteral("Options_Mnu"), QStringLiteral("&Options..."), [this] { openDialog(openOptions); });
    addCommand(game, QStringLiteral("HScores_Mnu"), QStringLiteral("&Best Times..."), [this] {
        openDialog(openBestTimes);
    });
    game->addSeparator()->setObjectName(QStringLiteral("Blank2Mnu"));
    addCommand(game, QStringLiteral("ExitMnu"), QStringLiteral("E&xit"), [this] { close(); });

    QMenu *difficulty = menuBar()->addMenu(QStringLiteral("&Difficulty"));
    difficulty->setObjectName(QStringLiteral("DiffMnu"));
    const struct
    {
        const char *name;
        const char *caption;
        GameState::Level level;
    } levels[] = {
        {"Diff1Mnu", "&Beginner", GameState::Level::Beginner},
        {"Diff2Mnu", "&Intermediate", GameState::Level::Intermediate},
        {"Diff3Mnu", "&Expert", GameState::Level::Expert},
        {"Diff4Mnu", "&Custom", GameState::Level::Custom},
    };
    for (int i = 0; i < 4; ++i) {
        const GameState::Level level = levels[i].level;
        m_levels[i] = addCommand(difficulty, QString::fromLatin1(levels[i].name), QString::fromLatin1(levels[i].caption),
                                 [this, level] { m_shell.chooseLevel(level); });
        m_levels[i]->setCheckable(true);
    }

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMnu"));
    QAction *topics = addCommand(help, QStringLiteral("HowtoPlayMnu"), QStringLiteral("&Help Topics"), [this] {
        m_help.showContents();
    });
    topics->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator()->setObjectName(QStringLiteral("BlankMnu"));
    addCommand(help, QStringLiteral("AboutMnu"), QStringLiteral("&About Trigoza"), [this] { openDialog(openAbout); });
}

void Trigoza95::refresh()
{
    m_fightNow->setEnabled(m_state.FightNowEnabled);
    m_timedFight->setChecked(m_state.TimedFightOn);
    const GameState::Level order[] = {GameState::Level::Beginner, GameState::Level::Intermediate,
                                      GameState::Level::Expert, GameState::Level::Custom};
    for (int i = 0; i < 4; ++i)
        m_levels[i]->setChecked(m_state.CheckedLevel == order[i]);
    setWindowIcon(m_state.TimedFightOn ? m_timedFightIcon : m_mainIcon);
}

void Trigoza95::openDialog(const std::function<void(std::function<void()>)> &open)
{
    m_fight.timeOutFight().setEnabled(false);
    auto reenable = [this] { m_fight.timeOutFight().setEnabled(true); };
    if (open)
        open(reenable);
    else
        reenable();
}

QPointF Trigoza95::positionTwips() const
{
    const QPoint p = frameGeometry().topLeft();
    return {pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y())};
}

void Trigoza95::showDrawn()
{
    // The window is drawn before the rest of start-up runs, as soon as the
    // window system has mapped it (at most a short wait). No command comes
    // through meanwhile: user input waits, and Fight Now is still disabled.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool Trigoza95::startUp(const QString &appDir, const QString &programFolder)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenPx = screen ? screen->geometry().size() : QSize(1024, 768);
    const QSizeF screenTwips(pixelsToTwipsX(screenPx.width()), pixelsToTwipsY(screenPx.height()));
    const QSize outer = frameGeometry().size();
    const QPointF at = m_shell.storedWindowPosition(screenTwips, QSizeF(pixelsToTwipsX(outer.width()),
                                                                        pixelsToTwipsY(outer.height())));
    move(twipsToPixelsX(at.x()), twipsToPixelsY(at.y()));
    show();
    showDrawn();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool started = m_shell.startUp(appDir, programFolder);
    refresh();
    QApplication::restoreOverrideCursor();
    return started;
}

void Trigoza95::closeEvent(QCloseEvent *event)
{
    if (!m_shutDown) {
        m_shutDown = true;
        const QPointF at = positionTwips();
        m_shell.shutDown(isMinimized() ? nullptr : &at);
        m_help.quit();
    }
    event->accept();
    QApplication::quit();
}
