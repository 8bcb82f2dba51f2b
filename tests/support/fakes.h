#pragma once

// Fakes for the interfaces through which the game reaches the outside world,
// so that tests drive a fight step by step.

#include "fight/services.h"
#include "help/helpviewer.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"

#include <QList>
#include <QTimeZone>
#include <QStringList>
#include <deque>
#include <utility>

class FakeClock : public Clock
{
public:
    double now = 1000.0;
    QDateTime utc{QDate(2026, 12, 12), QTime(12, 0), QTimeZone::utc()};
    double nowMs() const override { return now; }
    QDateTime utcNow() const override { return utc; }
};

// Returns the queued numbers in order, then `fallback`.
class FakeRandom : public RandomSource
{
public:
    std::deque<float> queue;
    float fallback = 0.0f;
    QList<quint32> seeds; // every seed it was started from
    void seed(quint32 seed) override { seeds.append(seed); }
    float next() override
    {
        if (queue.empty())
            return fallback;
        const float r = queue.front();
        queue.pop_front();
        return r;
    }
};

// Hands out 1, 2, 3, ...
class FakeSeeds : public SeedSource
{
public:
    quint32 last = 0;
    quint32 nextSeed() override { return ++last; }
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
    QList<WId> broughtToFront; // this program's windows, in order
    // A desktop that keeps the pointer to itself, as Wayland does.
    bool pointerPrivate = false;
    // Why a capture fails while screen is null; what takeCaptureProblem() says.
    CaptureProblem refusal{CaptureProblem::Failed, QStringLiteral("no screen")};
    CaptureProblem captureProblem;
    DesktopFamily desktopFamily = DesktopFamily::Other;
    // The stored permission; what the desktop's question makes of it.
    ScreenshotPermission permission = ScreenshotPermission::NotNeeded;
    ScreenshotPermission answer = ScreenshotPermission::Granted;
    int permissionQuestions = 0;
    int forgottenRefusals = 0;
    int grabs = 0;
    QRect screenGeometry() const override { return {origin, size}; }
    bool grabScreen(QImage &image) override
    {
        ++grabs;
        if (screen.isNull()) {
            captureProblem = refusal;
            return false;
        }
        image = screen;
        return true;
    }
    bool knowsPointer() const override { return !pointerPrivate; }
    bool canMovePointer() const override { return !pointerPrivate; }
    CaptureProblem takeCaptureProblem() override { return std::exchange(captureProblem, CaptureProblem()); }
    DesktopFamily family() const override { return desktopFamily; }
    ScreenshotPermission screenshotPermission() override { return permission; }
    ScreenshotPermission askScreenshotPermission() override
    {
        ++permissionQuestions;
        return permission = answer;
    }
    bool forgetScreenshotRefusal() override
    {
        ++forgottenRefusals;
        permission = ScreenshotPermission::Unasked;
        return true;
    }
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
    void bringToFront(WId window) override { broughtToFront.append(window); }
};

class FakeSound : public SoundPlayer
{
public:
    QList<Sound> played; // in order
    int outputs = 1;
    void play(Sound sound) override { played.append(sound); }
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
    QList<Box> boxes; // information and questions, in order
    QList<float> offeredTimes;
    bool answersYes = false;
    QList<int> helpPopups; // topics
    bool entersTable = false;
    void information(const QString &title, const QString &text) override { boxes.append({title, text}); }
    bool question(const QString &title, const QString &text) override
    {
        boxes.append({title, text});
        return answersYes;
    }
    void showHelpPopup(int topic) override { helpPopups.append(topic); }
    bool recordBestTime(float timeMs) override
    {
        offeredTimes.append(timeMs);
        return entersTable;
    }
};

class FakeLog : public FightLog
{
public:
    QList<FightSummary> fights;
    void fightEnded(const FightSummary &summary) override { fights.append(summary); }
};
