#include "shell/appdialogs.h"

#include "about/aboutdialog.h"
#include "besttimes/besttimes.h"
#include "besttimes/besttimesdialog.h"
#include "besttimes/nameprompt.h"
#include "fight/fight.h"
#include "options/optionsdialog.h"

#include <QMessageBox>

QWidget *AppDialogs::boxParent() const
{
    // Over the battlefield while a fight is on, so that the box lies above it.
    if (m_fight && m_fight->battlefield() && m_fight->battlefield()->widget())
        return m_fight->battlefield()->widget();
    return m_mainWindow;
}

void AppDialogs::reenableTimedFight()
{
    if (m_fight)
        m_fight->timedFightTimer().setEnabled(true);
}

void AppDialogs::information(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, boxParent());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

bool AppDialogs::recordBestTime(float timeMs)
{
    QWidget *parent = boxParent();
    const auto showTable = [this, parent] {
        showBestTimesDialog(m_store, m_mainWindow, [this] { reenableTimedFight(); }, parent);
    };
    return ::recordBestTime(m_store, timeMs, nameInputBox(parent), showTable);
}

void AppDialogs::showBestTimes(std::function<void()> onClosed)
{
    showBestTimesDialog(m_store, m_mainWindow, std::move(onClosed));
}

void AppDialogs::showOptions(GameState &state, SoundPlayer &sound, HelpViewer &help, const QIcon &icon,
                             std::function<void()> onClosed)
{
    OptionsDialog dialog(state, sound, help, icon, m_mainWindow, std::move(onClosed));
    dialog.exec();
}

void AppDialogs::showAbout(const QIcon &icon, std::function<void()> onClosed)
{
    AboutDialog dialog(icon, m_mainWindow, std::move(onClosed));
    dialog.exec();
}
