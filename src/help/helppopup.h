#pragma once

#include <QWidget>

// One help topic in a small frameless window beside the cursor; the next
// click or key closes it.
class HelpPopup : public QWidget
{
    Q_OBJECT
public:
    HelpPopup(const QString &markdown, QWidget *owner);

    // Shows the popup next to pos (global), inside that screen.
    void showBeside(const QPoint &pos);
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class QTextBrowser *m_text = nullptr;
};
