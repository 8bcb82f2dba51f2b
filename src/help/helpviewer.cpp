/*
 * Loads the help file only when help is first asked for, through helpFile(), and keeps it in
 * m_file after the first success. showContents and showPopup both go through helpFile() and do
 * nothing when it fails, because report() has already shown the error. The windows opened here
 * delete themselves on close, and the QPointer members then turn null, so the getters and the
 * checks below only ever see live windows.
 */
#include "help/helpviewer.h"

#include "help/helppopup.h"
#include "help/helpwindow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QMessageBox>

QtHelpViewer::QtHelpViewer(QString helpFilePath)
    : m_path(std::move(helpFilePath))
{
}

QtHelpViewer::~QtHelpViewer()
{
    // A QPointer whose object is gone is null here, and deleting null does nothing.
    delete m_popup;
    delete m_window;
    delete m_errorBox;
}

HelpWindow *QtHelpViewer::contentsWindow() const
{
    return m_window;
}

HelpPopup *QtHelpViewer::popup() const
{
    return m_popup;
}

QMessageBox *QtHelpViewer::errorBox() const
{
    return m_errorBox;
}

void QtHelpViewer::showContents()
{
    const HelpFile *file = helpFile(nullptr);
    if (!file)
        return;
    // Once closed, the window has been deleted, and the next request builds a new one from the
    // cached file.
    if (!m_window) {
        m_window = new HelpWindow(*file);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void QtHelpViewer::showPopup(int topic, QWidget *owner)
{
    const HelpFile *file = helpFile(owner);
    if (!file)
        return;
    // Only one popup is open at a time.
    if (m_popup)
        m_popup->close();
    const HelpTopic *found = file->topic(topic);
    // An unknown topic number still opens a popup, one that says the topic is missing.
    const QString markdown = found
        ? topicMarkdown(*found)
        : QCoreApplication::translate("HelpViewer", "The help file %1 has no topic %2.").arg(QDir::toNativeSeparators(m_path)).arg(topic);
    // Parented to the owner's top-level window.
    m_popup = new HelpPopup(markdown, owner ? owner->window() : nullptr);
    m_popup->showBeside(QCursor::pos());
}

void QtHelpViewer::quit()
{
    if (m_popup)
        m_popup->close();
    if (m_window)
        m_window->close();
    if (m_errorBox)
        m_errorBox->close();
}

const HelpFile *QtHelpViewer::helpFile(QWidget *owner)
{
    // Only a successful load is cached; after a failure the next request reads the file again.
    if (m_file)
        return &*m_file;
    QString problem;
    HelpFile file = loadHelpFile(m_path, &problem);
    // An empty problem means success, since parseHelpFile clears the error text on a good file.
    if (!problem.isEmpty()) {
        report(problem, owner);
        return nullptr;
    }
    m_file = std::move(file);
    return &*m_file;
}

void QtHelpViewer::report(const QString &problem, QWidget *owner)
{
    // While a box is open, further failures only raise it and do not replace its text.
    if (m_errorBox) {
        m_errorBox->raise();
        return;
    }
    const QString text = QCoreApplication::translate("HelpViewer", "Help is not available. The help file\n%1\ncannot be used: %2")
                             .arg(QDir::toNativeSeparators(m_path), problem);
    m_errorBox = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("HelpViewer", "Trigoza Help"), text,
                                 QMessageBox::Ok, owner ? owner->window() : nullptr);
    m_errorBox->setAttribute(Qt::WA_DeleteOnClose);
    m_errorBox->show();
}
