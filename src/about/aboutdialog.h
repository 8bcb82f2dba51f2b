#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>

class QCursor;
class QLabel;
class QPainter;
class QPushButton;

// The About box: title, version lines, the web page (opened in the browser
// when clicked) and the support address. Every way of closing it calls
// onClosed (the main window restarts its Timed Fight countdown there).
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(const QIcon &mainIcon, QWidget *mainWindow, std::function<void()> onClosed,
                  QWidget *parent = nullptr);

    static QString webPageAddress();
    static QString emailAddress();
    // "Version 1.0.0", the legal notice and the credits, one per line.
    static QString versionText();

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void openWebPage();

    QIcon m_mainIcon;
    std::function<void()> m_onClosed;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_webPage = nullptr;
    QLabel *m_email = nullptr;
    QPushButton *m_okButton = nullptr;
};

// An engraved separator: a one-pixel line in the shadow colour from x to
// x + width at y, and one in the highlight colour 20 twips lower, shifted 20
// twips to the left. All arguments in twips.
void drawEtchedLine(const QWidget *window, QPainter &painter, int x, int y, int width);

// The pointing hand shown over the web page line: 32 x 32, the tip of the
// index finger (hot spot) at 12, 2.
QCursor pointingHandCursor();
