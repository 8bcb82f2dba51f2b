#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class SettingsStore;

// The Best Times window: the five entries of the best-times table in two
// columns, and a button that resets the table. It reads the table afresh each
// time it loads and keeps nothing of its own. Every close (OK, Enter, Escape,
// the title bar) calls onClosed, which switches the Timed Fight countdown on
// again. A table that could not be written is shown with a note that says so.
class BestTimesDialog : public QDialog
{
    Q_OBJECT

public:
    // parent defaults to mainWindow; the window is placed beside mainWindow.
    BestTimesDialog(SettingsStore &store, QWidget *mainWindow, std::function<void()> onClosed,
              QWidget *parent = nullptr);

    void done(int result) override;

private:
    void load();
    void confirmReset();
    void showUnsavedNote(bool shown);

    SettingsStore &m_store;
    QWidget *m_mainWindow;
    std::function<void()> m_onClosed;
    QLabel *m_names = nullptr;
    QLabel *m_scores = nullptr;
    QLabel *m_unsavedNote = nullptr;
    int m_tableHeight = 0;
};

// Shows the Best Times window modally and returns when the player closed it.
void showBestTimesDialog(SettingsStore &store, QWidget *mainWindow, std::function<void()> onClosed,
                   QWidget *parent = nullptr);
