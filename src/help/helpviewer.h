#pragma once

#include "help/helpfile.h"

#include <QPointer>
#include <QString>
#include <optional>

class HelpWindow;
class HelpPopup;
class QMessageBox;
class QWidget;

// The game's help: the contents window and single topics as popups.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showContents() = 0;
    // Shows one topic as a popup beside the cursor, over owner.
    virtual void showPopup(int topic, QWidget *owner) = 0;
    virtual void quit() = 0;
};

// The game's own help engine on the help file beside the program. The file is
// read when help is first asked for; a missing or broken file is reported in
// one message box and read again at the next request.
class QtHelpViewer : public HelpViewer
{
public:
    explicit QtHelpViewer(QString helpFilePath);
    ~QtHelpViewer() override;

    void showContents() override;
    void showPopup(int topic, QWidget *owner) override;
    void quit() override;

    // What is open now (null when closed).
    HelpWindow *contentsWindow() const;
    HelpPopup *popup() const;
    QMessageBox *errorBox() const;

private:
    const HelpFile *helpFile(QWidget *owner);
    void report(const QString &problem, QWidget *owner);

    QString m_path;
    std::optional<HelpFile> m_file;
    QPointer<HelpWindow> m_window;
    QPointer<HelpPopup> m_popup;
    QPointer<QMessageBox> m_errorBox;
};
