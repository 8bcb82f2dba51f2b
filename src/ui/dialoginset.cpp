/*
 * Turns a dialog into a child widget drawn inside its full-screen host. insetDialog() checks that
 * the host carries the property set by setHostsDialogs() and is visible, then creates a
 * DialogInset covering the host. The inset filters events of both the host and the dialog. Host
 * resizes keep it covering the host, and the dialog's show, hide, resize and move events keep the
 * dialog centred and the host's title swapped. It paints the dialog's frame and title bar itself,
 * swallows all input that reaches it, and closes and deletes itself once the dialog is destroyed.
 */
#include "ui/dialoginset.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {
const char HostProperty[] = "trigozaHostsDialogs";
constexpr int Border = 1; // px around the dialog and its title bar
constexpr int TitlePadding = 4; // px above and below the title

// Covers the host window while the dialog is open: takes every click meant
// for the window, draws the dialog's frame and title, and keeps the dialog
// centred.
class DialogInset final : public QWidget
{
public:
    // The host's own title is kept here so it can be restored when the dialog hides or the inset
    // closes.
    DialogInset(QWidget *host, QDialog &dialog) : QWidget(host), m_dialog(&dialog), m_hostTitle(host->windowTitle())
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(Qt::ArrowCursor);
        setGeometry(host->rect());
        host->installEventFilter(this);
        dialog.installEventFilter(this);
        // Reparenting with Qt::Widget makes the dialog a plain child of the inset. Because the
        // inset paints no background of its own, auto-fill gives the dialog an opaque one.
        dialog.setParent(this, Qt::Widget);
        dialog.setAutoFillBackground(true);
        // The QPointer m_dialog becomes null at that point. close() restores the host's title and
        // schedules deletion of the inset.
        connect(&dialog, &QObject::destroyed, this, [this] { close(); });
        show();
        raise();
    }

    void close()
    {
        if (QWidget *host = parentWidget())
            host->setWindowTitle(m_hostTitle);
        hide();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Host events are watched only for resizes and are always passed on.
        if (watched == parentWidget()) {
            if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            parentWidget()->setWindowTitle(m_dialog->windowTitle());
            centre();
            focusDialog();
            break;
        case QEvent::Hide:
            parentWidget()->setWindowTitle(m_hostTitle);
            break;
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::WindowTitleChange:
            centre();
            break;
        default:
            break;
        }
        // Returning false lets the dialog itself handle every event as well.
        return false;
    }

    void resizeEvent(QResizeEvent *) override { centre(); }

    void paintEvent(QPaintEvent *) override
    {
        if (!m_dialog || !m_dialog->isVisible())
            return;
        QPainter painter(this);
        const QRect frame = frameRect();
        painter.fillRect(frame, palette().color(QPalette::Dark));
        painter.fillRect(titleRect(), palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(titleRect().adjusted(TitlePadding * 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         m_dialog->windowTitle());
    }

    // Nothing reaches the window under the dialog.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
    void keyPressEvent(QKeyEvent *event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent *event) override { event->accept(); }

private:
    int titleHeight() const { return fontMetrics().height() + 2 * TitlePadding; }

    QRect titleRect() const
    {
        const QRect dialog = m_dialog->geometry();
        return {dialog.left(), dialog.top() - titleHeight(), dialog.width(), titleHeight()};
    }

    QRect frameRect() const
    {
        return m_dialog->geometry().adjusted(-Border, -titleHeight() - Border, Border, Border);
    }

    void centre()
    {
        if (!m_dialog)
            return;
        const QSize size = m_dialog->size();
        // Centres the dialog and its title bar as one block. With a 600 px tall inset, a 300 px
        // dialog and a 20 px title, top is (600 - 300 + 20) / 2 = 160, so the title spans 140 to
        // 160.
        const int top = (height() - size.height() + titleHeight()) / 2;
        // qMax keeps the title bar and its border inside the inset when the dialog is taller than
        // the inset.
        m_dialog->move((width() - size.width()) / 2, qMax(top, titleHeight() + Border));
        update();
    }

    // The first control that takes the keyboard, or the dialog's default one.
    void focusDialog()
    {
        // A visible widget that already had focus keeps it. Otherwise the focus chain is walked
        // for the first visible, enabled descendant that accepts Tab focus, falling back to the
        // dialog itself.
        if (QWidget *focused = m_dialog->focusWidget(); focused && focused->isVisible())
            return focused->setFocus(Qt::OtherFocusReason);
        for (QWidget *w = m_dialog->nextInFocusChain(); w && w != m_dialog; w = w->nextInFocusChain()) {
            if (m_dialog->isAncestorOf(w) && w->isVisibleTo(m_dialog) && w->isEnabled()
                && (w->focusPolicy() & Qt::TabFocus))
                return w->setFocus(Qt::TabFocusReason);
        }
        m_dialog->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QDialog> m_dialog;
    QString m_hostTitle;
};
} // namespace

void setHostsDialogs(QWidget *window, bool hosts)
{
    window->setProperty(HostProperty, hosts);
}

void insetDialog(QDialog &dialog)
{
    QWidget *parent = dialog.parentWidget();
    QWidget *host = parent ? parent->window() : nullptr;
    // A dialog without a parent, or one whose host is hidden or does not host dialogs, stays a
    // window of its own.
    if (!host || !host->property(HostProperty).toBool() || !host->isVisible())
        return;
    new DialogInset(host, dialog);
}
