#pragma once

#include "platform/desktop.h"

// The parts of the desktop that Qt reaches on every system: the screen and the
// cursor. The foreground window is left to each system's own layer.
class QtDesktop : public Desktop
{
public:
    QRect screenGeometry() const override;
    bool grabScreen(QImage &image) override;
    QPoint cursorPos() const override;
    void setCursorPos(QPoint pos) override;
    DesktopFamily family() const override;

protected:
    // A rectangle in logical pixels, in device pixels at ratio.
    static QRect toDevice(const QRect &logical, qreal ratio);
};
