#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

struct Options;
class HelpViewer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;

// The Options dialog. It reads the options when it is created and writes them
// back only on OK; every way of closing it calls onClosed (the main window
// restarts its Timed Fight countdown there). Without an audio output the sound
// box cannot be checked.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    OptionsDialog(Options &options, bool soundAvailable, HelpViewer &help, const QIcon &icon, QWidget *mainWindow,
                  std::function<void()> onClosed, QWidget *parent = nullptr);

    // The help topic of a control in the question-mark mode; -1 for none.
    int helpTopicOf(const QWidget *control) const;
    // The help topic that a right click on a control offers; -1 for none.
    int helpTopicForRightClickOn(QWidget *control) const;
    // The control whose help the right-click menu is about, while it is open.
    QWidget *helpControl() const { return m_helpControl; }

    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectControls();
    void placeControls();
    void chainTabOrder();
    void setHelpTopics();
    void load(const QIcon &icon, QWidget *mainWindow);
    void apply();
    void rightClickHelp(QWidget *control, const QPoint &globalPos);
    QWidget *rightClickTarget(QWidget *control) const;

    Options &m_options;
    bool m_soundAvailable;
    HelpViewer &m_help;
    std::function<void()> m_onClosed;
    QHash<const QWidget *, int> m_topics;
    QWidget *m_helpControl = nullptr;
    bool m_delayMoved = false;

    QCheckBox *m_soundEffects = nullptr;
    QCheckBox *m_messages = nullptr;
    QGroupBox *m_appearance = nullptr;
    QCheckBox *m_unlimitedArmor = nullptr;
    QCheckBox *m_aim = nullptr;
    QCheckBox *m_clearScreen = nullptr;
    QCheckBox *m_blood = nullptr;
    QCheckBox *m_scramble = nullptr;
    QGroupBox *m_animation = nullptr;
    QRadioButton *m_smoothMode = nullptr;
    QRadioButton *m_fastMode = nullptr;
    QGroupBox *m_customDelayGroup = nullptr;
    QLabel *m_shortLabel = nullptr;
    QLabel *m_longLabel = nullptr;
    QSlider *m_customDelay = nullptr;
    QGroupBox *m_timedFightGroup = nullptr;
    QCheckBox *m_fullScreenHolds = nullptr;
    QGroupBox *m_desktop = nullptr;
    QCheckBox *m_trayIcon = nullptr;
    QCheckBox *m_startWithDesktop = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QMenu *m_whatsThisMenu = nullptr;
};
