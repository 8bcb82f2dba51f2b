#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The pixels of a screen rectangle, 0x00RRGGBB, row by row.
struct Pixels
{
    QRect rect;
    std::vector<uint32_t> data;
    uint32_t at(QPoint p) const { return data[size_t(p.y() - rect.y()) * rect.width() + (p.x() - rect.x())]; }
    bool operator==(const Pixels &other) const = default;
};

// The bounding box of the pixels that differ between two grabs of the same
// rectangle, leaving out `ignore`; empty when they are equal.
QRect difference(const Pixels &a, const Pixels &b, const QRect &ignore = {});

// What the X server drew, and when this client heard of it (ms, steady clock).
struct Drawing
{
    double atMs;
    QRect area;
};

// One connection to the X server: input through XTest, output through
// GetImage (MIT-SHM for the whole screen) and the DAMAGE extension, which
// reports every drawing, so that the screen is read only after it changed.
// XInput 2 raw events give the server's own timestamps of the input.
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    QSize size() const { return {m_width, m_height}; }
    QRect screenRect() const { return {QPoint(0, 0), size()}; }

    // Input. Each call is flushed to the server before it returns.
    void key(unsigned long keysym);
    void move(QPoint to);
    void button(int number, bool press);
    void click(int number);

    Pixels grab(const QRect &rect);
    Pixels grabScreen() { return grab(screenRect()); }
    // Gives the desktop a plain colour.
    void setBackground(uint32_t rgb);

    // Forgets the drawing reported so far.
    void drainDamage();
    // Waits until something is drawn or deadlineMs passes; returns what was
    // drawn (empty at the deadline).
    std::vector<Drawing> waitDamage(double deadlineMs);
    // What was drawn and has been reported already, without waiting.
    std::vector<Drawing> pendingDamage();

    // The server's timestamps (ms) of the input it processes from now on.
    enum class Input { Motion, ButtonRelease };
    void forgetInput();
    // The timestamp of the next input of this kind; 0 at the deadline.
    unsigned long waitInput(Input kind, double deadlineMs);

    // The viewable top-level window of process pid that is not full-screen:
    // its id and client area on the screen (id 0 when there is none).
    struct TopLevel
    {
        unsigned long id = 0;
        QRect rect;
    };
    TopLevel mainWindowOf(pid_t pid);
    // Asks the window manager to make the window active; true once it is.
    bool activate(unsigned long id);

private:
    void pump();
    void waitForEvents(double deadlineMs);

    struct Impl;
    Impl *m;
    int m_width = 0;
    int m_height = 0;
};

double nowMs();
void sleepMs(double ms);
void sleepUntil(double atMs);
