/*
 * Shows one help topic in a Qt::Popup window. The constructor fills the window with a text browser
 * that takes no focus and no mouse, has no scroll bars and uses tooltip colours. showBeside sizes
 * it to the text at a fixed width and places it next to a global point, inside that point's
 * screen. Any mouse press or key press closes it, and WA_DeleteOnClose deletes it then.
 */
#include "help/helppopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The width is fixed; only the height follows the text.
constexpr int PopupWidth = 380;
// Offset down and to the right of pos, so the popup does not appear under the cursor.
constexpr int CursorGap = 16;
} // namespace

HelpPopup::HelpPopup(const QString &markdown, QWidget *owner)
    : QWidget(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("HelpPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpPopupText"));
    m_text->setFocusPolicy(Qt::NoFocus);
    // Clicks pass through the browser to this widget's mousePressEvent, which closes the popup.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setFrameShape(QFrame::Box);
    // With no scroll bars, text taller than the height cap below is cut off.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    m_text->setPalette(colours);
    m_text->setMarkdown(markdown);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void HelpPopup::showBeside(const QPoint &pos)
{
    const QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // When no screen can be found, a 1024x768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);

    // Measured on a copy: the browser lays its own document out lazily.
    const int frame = 2 * m_text->frameWidth();
    const std::unique_ptr<QTextDocument> measure(m_text->document()->clone());
    measure->setDefaultFont(m_text->font());
    measure->setTextWidth(PopupWidth - frame);
    // The text's height is rounded up, the frame is added, and the result is capped at two thirds
    // of the area; in a 900-pixel-high area, 700 pixels of text give 600.
    const int height = std::min(static_cast<int>(std::ceil(measure->size().height())) + frame, area.height() * 2 / 3);
    resize(PopupWidth, height);

    // QRect's right() is inclusive, hence the +1. In an area from 0 to 1919, pos.x 1800 gives
    // 1816, clamped to 1540. The max pins the left edge to the area's left when the screen is
    // narrower than the popup.
    const int left = std::clamp(pos.x() + CursorGap, area.left(), std::max(area.left(), area.right() + 1 - PopupWidth));
    const int top = std::clamp(pos.y() + CursorGap, area.top(), std::max(area.top(), area.bottom() + 1 - height));
    move(left, top);
    show();
}

QString HelpPopup::text() const
{
    return m_text->toPlainText();
}

void HelpPopup::mousePressEvent(QMouseEvent *)
{
    close();
}

void HelpPopup::keyPressEvent(QKeyEvent *)
{
    close();
}
