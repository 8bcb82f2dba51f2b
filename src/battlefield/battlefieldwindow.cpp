#include "battlefield/battlefieldwindow.h"

#include "fight/fight.h"
#include "platform/desktop.h"
#include "theme/cursors.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor AimLineColour(0, 128, 0);

QRect horizontalLine(int y, int width) { return {0, y, width, 1}; }
QRect verticalLine(int x, int height) { return {x, 0, 1, height}; }

// A window the program places itself stays on top as a tool window; a
// full-screen one is an ordinary window that the window system puts over all.
Qt::WindowFlags battlefieldFlags(bool fullScreen)
{
    if (fullScreen)
        return Qt::Window | Qt::FramelessWindowHint;
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}
} // namespace

BattlefieldWindow::BattlefieldWindow(Fight *fight, const QRect &screen, bool fullScreen)
    : QWidget(nullptr, battlefieldFlags(fullScreen)), m_fight(fight), m_fullScreen(fullScreen)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(gunsightCursor());
    setWindowTitle(QStringLiteral("Trigoza"));
    setGeometry(screen);
    m_picture = QImage(screen.size(), QImage::Format_RGB32);
    m_picture.fill(Qt::black);
}

void BattlefieldWindow::reuse(Fight &fight, QPoint origin)
{
    m_fight = &fight;
    m_smooth = true;
    m_aimVisible = false;
    m_aimAt = QPoint(0, 0);
    m_leftPressed = false;
    showGunsightAt(QPoint());
    move(origin);
}

void BattlefieldWindow::prepare()
{
    winId();
    // Set on the hidden window, the state costs the window system nothing
    // and lasts: every showing maps the window in it at once.
    if (m_fullScreen)
        setWindowState(windowState() | Qt::WindowFullScreen);
    // The first painting of a full-screen window makes its buffer, tens of
    // milliseconds of fresh memory here and in the window system: done now,
    // it is not on the first fight's path.
    QBackingStore *store = backingStore();
    if (!store)
        return;
    store->resize(size());
    store->beginPaint(QRegion(rect()));
    if (QPaintDevice *device = store->paintDevice()) {
        QPainter painter(device);
        painter.fillRect(rect(), Qt::black);
    }
    store->endPaint();
    // An X server reads the buffer through shared memory that it has not
    // touched yet: the first showing would wait some 15 ms for the server's
    // page faults. A scroll by nothing has it read the whole buffer now, into
    // its own copy, and leaves the picture as it was.
    store->scroll(QRegion(rect()), 0, 0);
}

void BattlefieldWindow::setAimLinesVisible(bool visible)
{
    if (m_aimVisible == visible)
        return;
    m_aimVisible = visible;
    update(horizontalLine(m_aimAt.y(), width()));
    update(verticalLine(m_aimAt.x(), height()));
}

void BattlefieldWindow::moveAimLines(QPoint pos)
{
    const QPoint old = m_aimAt;
    m_aimAt = pos;
    if (!m_aimVisible)
        return;
    update(horizontalLine(old.y(), width()));
    update(verticalLine(old.x(), height()));
    update(horizontalLine(pos.y(), width()));
    update(verticalLine(pos.x(), height()));
}

void BattlefieldWindow::showGunsightAt(QPoint offset)
{
    if (offset == m_sightOffset)
        return;
    m_sightOffset = offset;
    setCursor(gunsightCursor(offset));
}

void BattlefieldWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const double ratio = m_picture.devicePixelRatio();
    for (const QRect &r : event->region()) {
        painter.drawImage(QRectF(r), m_picture,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        if (m_aimVisible) {
            painter.fillRect(horizontalLine(m_aimAt.y(), width()).intersected(r), AimLineColour);
            painter.fillRect(verticalLine(m_aimAt.x(), height()).intersected(r), AimLineColour);
        }
    }
}

void BattlefieldWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_fight)
        m_fight->mouseMove(event->position().toPoint(), event->timestamp());
}

void BattlefieldWindow::enterEvent(QEnterEvent *event)
{
    if (m_fight)
        m_fight->pointerSeen(event->position().toPoint());
}

void BattlefieldWindow::mousePressEvent(QMouseEvent *event)
{
    if (m_fight)
        m_fight->pointerSeen(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    else if (event->button() == Qt::RightButton && m_fight)
        m_fight->leave();
}

void BattlefieldWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click fires no shot.
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
}

void BattlefieldWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_leftPressed && m_fight) {
        m_leftPressed = false;
        m_fight->fireShot(event->timestamp());
    }
}

void BattlefieldWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_fight)
        m_fight->leave();
}

LiveBattlefield::LiveBattlefield(BattlefieldWindow *window, BattlefieldWindows &owner)
    : CanvasBattlefield(window->picture(), window->size()), m_window(window), m_owner(owner)
{
}

LiveBattlefield::~LiveBattlefield()
{
    // The window may be in the middle of one of its own handlers (the right
    // button ends the fight): it is only hidden here, and kept with its
    // picture, whose memory the next capture reuses.
    m_window->detach();
    m_window->hide();
    m_owner.keep(m_window);
}

void LiveBattlefield::present(const QRect &rect)
{
    if (m_window->isSmooth())
        m_window->update(rect);
    else
        m_window->repaint(rect);
}

void LiveBattlefield::presentLater(const QRect &rect)
{
    m_window->update(rect);
}

void LiveBattlefield::show()
{
    if (m_window->isFullScreenState())
        m_window->showFullScreen();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus();
    m_owner.bringToFront(*m_window);
}

BattlefieldWindows::~BattlefieldWindows()
{
    delete m_spare;
}

std::unique_ptr<BattlefieldView> BattlefieldWindows::create(const QRect &screen)
{
    BattlefieldWindow *window = m_spare;
    m_spare = nullptr;
    if (window && window->size() == screen.size() && window->isFullScreenState() == m_fullScreen) {
        window->reuse(*m_fight, screen.topLeft());
    } else {
        if (window)
            window->deleteLater();
        window = new BattlefieldWindow(m_fight, screen, m_fullScreen);
    }
    m_current = window;
    return std::make_unique<LiveBattlefield>(window, *this);
}

void BattlefieldWindows::prepare(const QRect &screen)
{
    if (m_spare)
        return;
    auto *window = new BattlefieldWindow(nullptr, screen, m_fullScreen);
    window->prepare();
    if (m_desktop)
        m_desktop->prepareCapture(window->picture());
    m_spare = window;
}

void BattlefieldWindows::bringToFront(const BattlefieldWindow &window)
{
    if (m_desktop)
        m_desktop->bringToFront(window.winId());
}

void BattlefieldWindows::keep(BattlefieldWindow *window)
{
    if (m_current == window)
        m_current = nullptr;
    if (m_spare && m_spare != window)
        m_spare->deleteLater();
    m_spare = window;
}
