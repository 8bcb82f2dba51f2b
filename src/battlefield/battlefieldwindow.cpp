#include "battlefield/battlefieldwindow.h"

#include "fight/fight.h"
#include "theme/cursors.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor AimLineColour(0, 128, 0);

QRect horizontalLine(int y, int width) { return {0, y, width, 1}; }
QRect verticalLine(int x, int height) { return {x, 0, 1, height}; }
} // namespace

BattlefieldWindow::BattlefieldWindow(Fight *fight, const QRect &screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_fight(fight)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(gunsightCursor());
    setWindowTitle(QStringLiteral("Trigoza"));
    setGeometry(screen);
    surface = QImage(screen.size(), QImage::Format_RGB32);
    surface.fill(Qt::black);
    scrambleTimer.onTick = [this] {
        if (m_fight)
            m_fight->scrambleTick();
    };
}

void BattlefieldWindow::reuse(Fight &fight, QPoint origin)
{
    m_fight = &fight;
    smooth = true;
    aimVisible = false;
    aimAt = QPoint(0, 0);
    m_leftPressed = false;
    move(origin);
}

void BattlefieldWindow::prepare()
{
    winId();
    // The first painting of a full-screen window allocates its buffer, tens of
    // milliseconds of fresh memory: done here, it is not on the first fight's path.
    QBackingStore *store = backingStore();
    if (!store)
        return;
    store->resize(size());
    const QRegion all(rect());
    store->beginPaint(all);
    if (QPaintDevice *device = store->paintDevice()) {
        QPainter painter(device);
        painter.fillRect(rect(), Qt::black);
    }
    store->endPaint();
}

void BattlefieldWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const double ratio = surface.devicePixelRatio();
    for (const QRect &r : event->region()) {
        painter.drawImage(QRectF(r), surface,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        if (aimVisible) {
            painter.fillRect(horizontalLine(aimAt.y(), width()).intersected(r), AimLineColour);
            painter.fillRect(verticalLine(aimAt.x(), height()).intersected(r), AimLineColour);
        }
    }
}

void BattlefieldWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_fight)
        m_fight->mouseMove(event->position().toPoint(), event->timestamp());
}

void BattlefieldWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
    } else if (event->button() == Qt::RightButton && m_fight) {
        const QPoint p = event->position().toPoint();
        m_fight->endFight(2, int(event->modifiers() != Qt::NoModifier), p.x(), p.y());
    }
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
    if (m_fight)
        m_fight->keyPress(event->key());
}

LiveBattlefield::LiveBattlefield(BattlefieldWindow *window, BattlefieldWindows &owner)
    : m_window(window), m_owner(owner)
{
}

LiveBattlefield::~LiveBattlefield()
{
    // The window may be in the middle of one of its own handlers (the right
    // button ends the fight): it is only hidden here, and kept.
    m_window->detach();
    m_window->scrambleTimer.setEnabled(false);
    m_window->hide();
    // The next snapshot gets this memory back instead of fresh pages.
    m_window->surface = QImage();
    m_owner.keep(m_window);
}

void LiveBattlefield::changed(const QRect &rect)
{
    if (rect.isEmpty())
        return;
    if (m_window->smooth)
        m_window->update(rect);
    else
        m_window->repaint(rect);
}

void LiveBattlefield::changedLater(const QRect &rect)
{
    if (!rect.isEmpty())
        m_window->update(rect);
}

void LiveBattlefield::show()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus();
}

void LiveBattlefield::setAimLinesVisible(bool visible)
{
    if (m_window->aimVisible == visible)
        return;
    m_window->aimVisible = visible;
    m_window->update(horizontalLine(m_window->aimAt.y(), m_window->width()));
    m_window->update(verticalLine(m_window->aimAt.x(), m_window->height()));
}

void LiveBattlefield::moveAimLines(QPoint pos)
{
    const QPoint old = m_window->aimAt;
    m_window->aimAt = pos;
    if (!m_window->aimVisible)
        return;
    const int w = m_window->width();
    const int h = m_window->height();
    m_window->update(horizontalLine(old.y(), w));
    m_window->update(verticalLine(old.x(), h));
    m_window->update(horizontalLine(pos.y(), w));
    m_window->update(verticalLine(pos.x(), h));
}

BattlefieldWindows::~BattlefieldWindows()
{
    delete m_spare;
}

std::unique_ptr<BattlefieldView> BattlefieldWindows::create(const QRect &screen)
{
    BattlefieldWindow *window = m_spare;
    m_spare = nullptr;
    if (window && window->size() == screen.size()) {
        window->reuse(*m_fight, screen.topLeft());
    } else {
        if (window)
            window->deleteLater();
        window = new BattlefieldWindow(m_fight, screen);
    }
    return std::make_unique<LiveBattlefield>(window, *this);
}

void BattlefieldWindows::prepare(const QRect &screen)
{
    if (m_spare)
        return;
    auto *window = new BattlefieldWindow(nullptr, screen);
    window->prepare();
    m_spare = window;
}

void BattlefieldWindows::keep(BattlefieldWindow *window)
{
    if (m_spare && m_spare != window)
        m_spare->deleteLater();
    m_spare = window;
}
