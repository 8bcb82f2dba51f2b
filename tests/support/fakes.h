#pragma once

// Fakes for the interfaces through which the game reaches the outside world,
// so that tests drive a fight step by step.

#include "fight/services.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"

#include <QList>
#include <QStringList>
#include <deque>

class FakeClock : public Clock
{
public:
    double now = 1000.0;
    double nowMs() const override { return now; }
};

// Returns the queued numbers in order, then `fallback`.
class FakeRandom : public RandomSource
{
public:
    std::deque<float> queue;
    float fallback = 0.0f;
    int reseeds = 0;
    void reseed() override { ++reseeds; }
    float next() override
    {
        if (queue.empty())
            return fallback;
        const float r = queue.front();
        queue.pop_front();
        return r;
    }
};

class FakeDesktop : public Desktop
{
public:
    QImage screen;
    QSize size{800, 600};
    QPoint origin; // the primary screen's top-left corner on the whole desktop
    QPoint cursor;
    QList<QPoint> cursorMoves;
    WindowRef foreground;
    QList<WindowRef> activated;
    QRect screenGeometry() const override { return {origin, size}; }
    QImage grabScreen() override { return screen; }
    QPoint cursorPos() const override { return cursor; }
    void setCursorPos(QPoint pos) override
    {
        cursor = pos;
        cursorMoves.append(pos);
    }
    WindowRef foregroundWindow() const override { return foreground; }
    bool activateWindow(const WindowRef &window) override
    {
        activated.append(window);
        return true;
    }
};

class FakeSound : public SoundPlayer
{
public:
    QStringList played; // full paths, in order
    int outputs = 1;
    void play(const QString &path) override { played.append(path); }
    int outputCount() const override { return outputs; }
};

class FakeHelp : public HelpViewer
{
public:
    QList<int> popups;
    int contents = 0;
    int quits = 0;
    void showContents() override { ++contents; }
    void showPopup(int topic, QWidget *) override { popups.append(topic); }
    void quit() override { ++quits; }
};

class FakeDialogs : public FightDialogs
{
public:
    struct Box
    {
        QString title;
        QString text;
    };
    QList<Box> boxes;
    QList<float> offeredTimes;
    bool entersTable = false;
    void information(const QString &title, const QString &text) override { boxes.append({title, text}); }
    bool recordBestTime(float timeMs) override
    {
        offeredTimes.append(timeMs);
        return entersTable;
    }
};
