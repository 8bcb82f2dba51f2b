/*
 * Shows the game's message boxes and dialogs over the right parent and ties them to the settings
 * store, the help viewer, the trace and the running fight. Boxes go over the current battlefield
 * window while one exists, else over the main window, and during a fight each is noted in the
 * trace. Showing a challenge pauses the timed countdown, and both the challenge and the best-time
 * paths resume it afterwards. The replay and statistics windows run modally, and their callbacks
 * refer to local objects that live only until exec() returns.
 */
#include "shell/appdialogs.h"

#include "about/aboutdialog.h"
#include "battlefield/battlefieldwindow.h"
#include "besttimes/besttimes.h"
#include "besttimes/besttimesdialog.h"
#include "besttimes/nameprompt.h"
#include "fight/fight.h"
#include "fight/fighttrace.h"
#include "platform/clock.h"
#include "help/helpviewer.h"
#include "history/historylog.h"
#include "history/statisticsdialog.h"
#include "options/optionsdialog.h"
#include "platform/savefailure.h"
#include "settings/settingsstore.h"
#include "replay/fightreplay.h"
#include "replay/fightsending.h"
#include "replay/receivedfight.h"
#include "replay/replaywindow.h"
#include "ui/dialoginset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

QWidget *AppDialogs::boxParent() const
{
    // Over the battlefield while a fight is on, so that the box lies above it.
    if (QWidget *battlefield = m_battlefields.current()) {
        // This runs every time a box is placed, for whichever battlefield is current at that
        // moment.
        setHostsDialogs(battlefield, m_insetOverBattlefield);
        return battlefield;
    }
    return m_mainWindow;
}

void AppDialogs::noteBox(const QString &title) const
{
    // A box is recorded only during a fight, and only when both a trace and a clock are present.
    if (m_trace && m_clock && m_battlefields.current())
        m_trace->note("box", m_clock->nowMs(), title);
}

void AppDialogs::resumeTimedFight()
{
    // Without a fight there is no countdown, so this does nothing.
    if (m_fight)
        m_fight->resumeTimedFight();
}

void AppDialogs::showHelpPopup(int topic)
{
    m_help.showPopup(topic, boxParent());
}

void AppDialogs::information(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, boxParent());
    // The box is noted before exec(), which blocks until the box closes.
    noteBox(title);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    insetDialog(box);
    box.exec();
}

bool AppDialogs::question(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, boxParent());
    noteBox(title);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // With Yes as the default, Enter answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    insetDialog(box);
    return box.exec() == QMessageBox::Yes;
}

bool AppDialogs::recordBestTime(float timeMs)
{
    // The parent is chosen once, before any box opens, and is shared by the table and the name
    // prompt.
    QWidget *parent = boxParent();
    const auto showTable = [this, parent] {
        noteBox(bestTimesTitle());
        showBestTimesDialog(m_store, m_mainWindow, [this] { resumeTimedFight(); }, parent);
    };
    // The prompt is built once for that parent and captured by value, so each call of askName
    // reuses it and notes its title in the trace first.
    const auto askName = [this, prompt = nameInputBox(parent)](const QString &title, const QString &label,
                                                              const QString &suggested) {
        noteBox(title);
        return prompt(title, label, suggested);
    };
    const auto notSaved = [this] {
        m_saveFailures.report(QStringLiteral("best time"), m_store.fileName(),
                              QCoreApplication::translate("SaveFailures",
                                                          "Your best time was not saved in %1. The game keeps it while "
                                                          "it runs and saves it as soon as it can.")
                                  .arg(QDir::toNativeSeparators(m_store.fileName())),
                              // Before the countdown goes on, like the Best Times window it replaces.
                              [this](const QString &text) { information(QStringLiteral("Trigoza"), text); });
        // This runs after report() returns, so the countdown goes on only once the failure text
        // has been handled.
        resumeTimedFight();
    };
    // The leading :: calls the free function of this name rather than this member.
    return ::recordBestTime(m_store, timeMs, askName, showTable, notSaved);
}

void AppDialogs::showBestTimes(std::function<void()> onClosed)
{
    showBestTimesDialog(m_store, m_mainWindow, std::move(onClosed));
}

void AppDialogs::showOptions(Options &options, bool soundAvailable, const QIcon &icon, std::function<void()> onClosed)
{
    OptionsDialog dialog(options, soundAvailable, m_help, icon, m_mainWindow, std::move(onClosed));
    dialog.exec();
}

void AppDialogs::showAbout(const QIcon &icon, std::function<void()> onClosed)
{
    AboutDialog dialog(icon, m_mainWindow, std::move(onClosed));
    dialog.exec();
}

void AppDialogs::showStatistics(HistoryLog &history, const Theme &theme, const Clock &clock, const QIcon &icon,
                                std::function<void()> onClosed,
                                const std::function<void(const FightSummary &)> &onDuel)
{
    StatisticsDialog dialog(history.database(), m_mainWindow);
    dialog.setWindowIcon(icon);
    // A duel closes the Statistics window too: the fight comes next.
    const auto duel = [&](const FightSummary &fight) {
        // The dialog is rejected before onDuel runs, so it closes ahead of the new fight.
        dialog.reject();
        onDuel(fight);
    };
    dialog.onReplay = [&](const FightRecord &fight) {
        // With no onDuel from the caller, the replay receives an empty function for its onDuel.
        showReplay(theme, fight, clock, icon, &dialog, onDuel ? duel : std::function<void(const FightSummary &)>());
    };
    dialog.onSaveFight = [&](const FightRecord &fight) {
        saveFightAs(&dialog, fight, theme, proposedPlayerName(m_store));
    };
    dialog.onCopyFightLink = [&](const FightRecord &fight) {
        copyFightLink(&dialog, fight, theme, proposedPlayerName(m_store));
    };
    dialog.onHelp = [&](int topic) { m_help.showPopup(topic, &dialog); };
    dialog.exec();
    // onClosed runs after every way the dialog ends, a duel included.
    if (onClosed)
        onClosed();
}

void AppDialogs::showReplay(const Theme &theme, const FightSummary &fight, const Clock &clock, const QIcon &icon,
                            QWidget *parent, const std::function<void(const FightSummary &)> &onDuel)
{
    ReplayWindow window(theme, fight, clock, parent ? parent : m_mainWindow);
    window.onDuel = onDuel;
    window.setWindowIcon(icon);
    window.onHelp = [&](int topic) { m_help.showPopup(topic, &window); };
    // This is a fight of the history, so saving and copying a link are offered, each carrying the
    // player's proposed name.
    window.offerSending([&] { saveFightAs(&window, fight, theme, proposedPlayerName(m_store)); },
                        [&] { copyFightLink(&window, fight, theme, proposedPlayerName(m_store)); });
    // The re-run's measured time, for the end-to-end tests to compare with the history.
    if (m_trace && window.replay().canReplay())
        m_trace->record("replay", clock.nowMs(), window.replay().outcome().measuredMs.value_or(-1));
    window.exec();
}

void AppDialogs::showChallenge(const Theme &theme, const FightSummary &challenge, const FightSummary &challenged,
                               const Clock &clock, const QIcon &icon)
{
    ReplayWindow window(theme, challenge, challenged, clock, m_mainWindow);
    window.setWindowIcon(icon);
    window.onHelp = [&](int topic) { m_help.showPopup(topic, &window); };
    // Both sending actions use the challenge, not the fight it challenged.
    window.offerSending([&] { saveFightAs(&window, challenge, theme, proposedPlayerName(m_store)); },
                        [&] { copyFightLink(&window, challenge, theme, proposedPlayerName(m_store)); });
    // The countdown is paused for the window; resumeTimedFight after exec() does nothing when
    // there is no fight.
    if (m_fight)
        m_fight->pauseTimedFight();
    window.exec();
    resumeTimedFight();
}

void AppDialogs::showReceivedFight(const Theme &theme, const QString &fileOrLink, const Clock &clock,
                                   const QIcon &icon, const std::function<void(const FightSummary &)> &onDuel)
{
    const ReceivedFightOpen opened = openReceivedArgument(fileOrLink, theme);
    if (!opened.received) {
        // Only the first 200 characters of the argument are written, so a long link cannot flood
        // stderr.
        QTextStream(stderr) << "trigoza: " << fileOrLink.left(200) << ": " << opened.detail << '\n';
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Trigoza"), fightFileProblemText(opened.problem),
                        QMessageBox::Ok, m_mainWindow);
        box.setObjectName(QStringLiteral("fightNotOpenedBox"));
        insetDialog(box);
        box.exec();
        return;
    }
    ReplayWindow window(theme, opened.received->fight, clock, m_mainWindow);
    window.setWindowIcon(icon);
    // Without offerSending, this window offers neither saving nor a link.
    window.showAsReceived(receivedFightTitle(*opened.received));
    window.onDuel = onDuel;
    window.onHelp = [&](int topic) { m_help.showPopup(topic, &window); };
    window.exec();
}

void AppDialogs::openFightFile(const Theme &theme, const Clock &clock, const QIcon &icon,
                               std::function<void()> onClosed, const std::function<void(const FightSummary &)> &onDuel)
{
    // The dialog starts in the user's Documents folder; a cancelled dialog gives an empty path and
    // opens nothing, but onClosed still runs.
    const QString path = QFileDialog::getOpenFileName(
        m_mainWindow, QCoreApplication::translate("AppDialogs", "Open Fight"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QCoreApplication::translate("AppDialogs", "Trigoza fights (*.trigoza)"));
    if (!path.isEmpty())
        showReceivedFight(theme, path, clock, icon, onDuel);
    if (onClosed)
        onClosed();
}

void AppDialogs::notify(const QString &text)
{
    // A zero-delay timer opens the box from the event loop after the caller returns; because the
    // main window is the context, the box is dropped if that window is destroyed first.
    QTimer::singleShot(0, m_mainWindow, [this, text] { information(QStringLiteral("Trigoza"), text); });
}
