// End-to-end figures of the real program on an X server: start-up, Fight Now
// to the enemy on the screen, the first move to the attack, a click to its
// bullet hole, a hit to the first death frame, the reaction time the program
// measures against the input events, the spacing of the attack frames, and
// the wake-ups of an idle game with Timed Fight on and off.
//
// Start-up and the hit are also measured on a minimal Qt Widgets program
// (--reference, bench/minimal_window.cpp), alternately with the game on the
// same display: their ratios do not depend on the machine as the times do.
//
// Input goes through XTEST; the screen is read with GetImage once the DAMAGE
// extension reports drawing where it is watched, so the time of a figure is
// when the server drew it. The desktop is a plain colour, so the enemy is
// where the screen differs from the desktop after Fight Now.
//
//   trigoza_latency --program build/bin/trigoza --reference build/bench/trigoza_minimal_window
//                   [--runs 20] [--idle-seconds 60] [--json out.json]
//                   [--only startup,fight,shot,timer,idle] [--verbose]

#include "latency/figures.h"
#include "latency/gameprocess.h"
#include "latency/sprite.h"
#include "latency/wakeups.h"
#include "latency/xdisplay.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <X11/keysym.h>

namespace {

constexpr uint32_t DesktopColour = 0x3a6ea5;
const QSize FrameSize(40, 70);
const QPoint HitPoint(10, 40); // inside the hit box 3..22 x 13..68
const QPoint Park(960, 1070);  // the pointer before each fight
constexpr double ClassicTickMs = 55; // the shortest period of the attack and death
// A seed whose Timed Fight countdown is 64.9 s: no timed fight within the idle minute.
const char *const LongCountdownSeed = "319";

struct Options
{
    std::string program;
    std::string reference;
    int runs = 20;
    int startupRuns = 20;
    int idleSeconds = 60;
    std::string json;
    std::string only = "startup,fight,shot,timer,idle";
    bool verbose = false;
    bool wants(const char *part) const { return ("," + only + ",").find(std::string(",") + part + ",") != std::string::npos; }
};

// No help popup, no message boxes, and a best-times table that no time can
// enter, so that no name prompt comes after a won fight. `lines` go into the
// Settings section, `more` after it.
std::string settings(int attackMs, int deathMs, const std::string &more = {}, const std::string &lines = {})
{
    std::string scores = "[Scores]\n";
    for (int rank = 1; rank <= 5; ++rank)
        scores += "Name" + std::to_string(rank) + "=Bench\nScore" + std::to_string(rank) + "=0\n";
    return "[Settings]\nFirst Run=False\nMessages=False\nAnimation Speed=" + std::to_string(attackMs) + ","
           + std::to_string(deathMs) + "\n" + lines + scores + more;
}

Pixels crop(const Pixels &from, const QRect &rect)
{
    Pixels out{rect, std::vector<uint32_t>(size_t(rect.width()) * rect.height())};
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            out.data[size_t(y) * rect.width() + x] = from.at(rect.topLeft() + QPoint(x, y));
    return out;
}

// A point well away from the frame, on the same half of the screen's height.
QPoint awayFrom(const QRect &frame)
{
    const int x = frame.center().x() < 960 ? frame.center().x() + 400 : frame.center().x() - 400;
    return {x, qBound(100, frame.center().y(), 980)};
}

// Drawing inside `area` that is not only inside `ignore`.
bool drawsOn(const Drawing &d, const QRect &area, const QRect &ignore)
{
    return d.area.intersects(area) && !ignore.contains(d.area);
}

double earliestIn(const std::vector<Drawing> &drawn, const QRect &area, const QRect &ignore = {})
{
    double t = NAN;
    for (const Drawing &d : drawn)
        if (drawsOn(d, area, ignore) && !(t <= d.atMs))
            t = d.atMs;
    return t;
}

double latestIn(const std::vector<Drawing> &drawn, const QRect &area, const QRect &ignore = {})
{
    double t = NAN;
    for (const Drawing &d : drawn)
        if (drawsOn(d, area, ignore) && !(t >= d.atMs))
            t = d.atMs;
    return t;
}

size_t countOf(const std::vector<TraceEvent> &trace, const std::string &event)
{
    return size_t(std::count_if(trace.begin(), trace.end(), [&](const TraceEvent &e) { return e.name == event; }));
}

// A program's main window as drawn once its start-up is over.
struct Appearance
{
    XDisplay::TopLevel main;
    Pixels drawn;
};

struct Battlefield
{
    double pressedMs = 0;
    double shownMs = 0;
    QRect frame;
    Pixels desktop; // the screen just before Fight Now
    int wrongPixels = 0;
};

class Bench
{
public:
    Bench(XDisplay &x, const Options &options)
        : m_x(x), m_options(options), m_appDir(QFileInfo(QString::fromStdString(options.program)).absolutePath() + '/'),
          m_attack(SpriteStrip::load(m_appDir + QStringLiteral("enmy_atk.dib"), FrameSize))
    {
    }

    void startup(Figures &figures);
    void fight(Figures &figures);
    void shots(Figures &figures);
    void timers(Figures &figures);
    void idle(Figures &figures);

private:
    XDisplay::TopLevel waitMainWindow(GameProcess &game);
    Appearance appearanceOf(const std::string &program);
    double startOnce(const std::string &program, const Appearance &looks, const Pixels &desktop, Figure *rss);
    double repaintRoundTrip(const XDisplay::TopLevel &window, int button = 1);
    Pixels stableScreen();
    void waitScreen(const Pixels &expected);
    std::optional<Battlefield> fightNow(const XDisplay::TopLevel &main, const SpriteStrip &strip);
    double waitChange(const QRect &area, const Pixels &before, double deadlineMs, const QRect &ignore = {});
    void leaveFight(const Battlefield &field);
    void timerRun(Figures &figures, const std::string &appDir, int intervalMs);
    void warmServer();
    void firstFights(Figure &first, Figure &all);

    XDisplay &m_x;
    const Options &m_options;
    const QString m_appDir;
    const SpriteStrip m_attack;
};

XDisplay::TopLevel Bench::waitMainWindow(GameProcess &game)
{
    const double deadline = nowMs() + 20000;
    while (nowMs() < deadline) {
        if (!game.running())
            throw std::runtime_error("the program ended during start-up (log: " + game.folder() + ")");
        const XDisplay::TopLevel main = m_x.mainWindowOf(game.pid());
        if (main.id)
            return main;
        sleepMs(5);
    }
    throw std::runtime_error("the main window did not come");
}

Pixels Bench::stableScreen()
{
    Pixels last = m_x.grabScreen();
    const double deadline = nowMs() + 5000;
    while (nowMs() < deadline) {
        sleepMs(40);
        Pixels now = m_x.grabScreen();
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

void Bench::waitScreen(const Pixels &expected)
{
    const double deadline = nowMs() + 5000;
    while (nowMs() < deadline && !(m_x.grab(expected.rect) == expected))
        sleepMs(20);
}

// Waits until `area` differs from `before` outside `ignore`; returns when the
// server drew that change, or NaN at the deadline. Drawing reported while the
// screen was being read may be what changed it: then its later time counts.
double Bench::waitChange(const QRect &area, const Pixels &before, double deadlineMs, const QRect &ignore)
{
    for (;;) {
        const std::vector<Drawing> drawn = m_x.waitDamage(deadlineMs);
        if (drawn.empty())
            return NAN;
        const double t = earliestIn(drawn, area, ignore);
        if (std::isnan(t) || difference(before, m_x.grab(area), ignore).isEmpty())
            continue;
        const double later = latestIn(m_x.pendingDamage(), area, ignore);
        return std::isnan(later) ? t : later;
    }
}

// Presses F2 in the main window and waits for the enemy: the first drawing
// after which the screen differs from the desktop. The enemy's frame is
// found from that difference and the first frame's covered pixels.
std::optional<Battlefield> Bench::fightNow(const XDisplay::TopLevel &main, const SpriteStrip &strip)
{
    m_x.move(Park);
    m_x.activate(main.id);
    Battlefield field;
    field.desktop = stableScreen();
    m_x.drainDamage();
    field.pressedMs = nowMs();
    m_x.key(XK_F2);
    std::vector<Drawing> drawn;
    for (;;) {
        const std::vector<Drawing> more = m_x.waitDamage(field.pressedMs + 5000);
        if (more.empty())
            return std::nullopt;
        drawn.insert(drawn.end(), more.begin(), more.end());
        if (!difference(field.desktop, m_x.grabScreen()).isEmpty())
            break;
    }
    if (m_options.verbose) {
        std::printf("  F2 pressed at %.3f ms (steady clock)\n", field.pressedMs);
        for (const Drawing &d : drawn)
            std::printf("  F2 +%7.2f ms: drawn %d,%d %dx%d\n", d.atMs - field.pressedMs, d.area.x(), d.area.y(),
                        d.area.width(), d.area.height());
    }
    sleepMs(50);
    const Pixels screen = m_x.grabScreen();
    const QRect changed = difference(field.desktop, screen);
    field.frame = QRect(changed.topLeft() - strip.coveredOffset(1), FrameSize);
    field.shownMs = earliestIn(drawn, changed);
    field.wrongPixels = strip.mismatches(field.desktop, screen, field.frame.topLeft(), 1);
    if (!field.frame.contains(changed)) {
        std::fprintf(stderr, "trigoza_latency: after F2 the screen changed beyond one frame (%d,%d %dx%d)\n",
                     changed.x(), changed.y(), changed.width(), changed.height());
        return std::nullopt;
    }
    return field;
}

void Bench::leaveFight(const Battlefield &field)
{
    m_x.click(3);
    waitScreen(crop(field.desktop, field.frame));
}

// Started once and left alone for a second: what its main window looks like
// when a start-up is over.
Appearance Bench::appearanceOf(const std::string &program)
{
    GameProcess warmUp(program, settings(1, 1));
    Appearance looks;
    looks.main = waitMainWindow(warmUp);
    sleepMs(1000);
    looks.drawn = m_x.grab(looks.main.rect);
    return looks;
}

// Process start -> the main window drawn as `looks` shows it, in ms (NaN when
// not so within 10 s); its resident memory a second later goes into rss.
double Bench::startOnce(const std::string &program, const Appearance &looks, const Pixels &desktop, Figure *rss)
{
    waitScreen(desktop);
    m_x.drainDamage();
    GameProcess process(program, settings(1, 1));
    const double deadline = process.startedMs() + 10000;
    for (;;) {
        const std::vector<Drawing> more = m_x.waitDamage(deadline);
        if (more.empty())
            return NAN;
        const double t = earliestIn(more, looks.main.rect);
        if (std::isnan(t) || !(m_x.grab(looks.main.rect) == looks.drawn))
            continue;
        if (rss) {
            sleepMs(1000);
            rss->samples.push_back(double(process.residentKb()) / 1024.0);
        }
        return t - process.startedMs();
    }
}

// The game and the minimal program started in turn, so that both see the
// same machine; each pair gives one ratio.
void Bench::startup(Figures &figures)
{
    Figure &shown = figures.add("startup_ms", "start-up: process start -> main window drawn", "ms");
    Figure &minimal = figures.add("startup_minimal_ms", "start-up of a minimal Qt Widgets main window", "ms");
    Figure &ratio = figures.add("startup_ratio", "start-up / the minimal window's, started alternately", "x");
    Figure &rss = figures.add("rss_mb", "resident memory 1 s after start-up (VmRSS)", "MB");
    const Pixels desktop = stableScreen();
    const Appearance game = appearanceOf(m_options.program);
    waitScreen(desktop);
    const Appearance reference = appearanceOf(m_options.reference);
    for (int i = 0; i < m_options.startupRuns; ++i) {
        const double gameMs = startOnce(m_options.program, game, desktop, &rss);
        const double referenceMs = startOnce(m_options.reference, reference, desktop, nullptr);
        if (std::isnan(gameMs) || std::isnan(referenceMs)) {
            shown.note = "main window not seen as in the warm-up run";
            continue;
        }
        shown.samples.push_back(gameMs);
        minimal.samples.push_back(referenceMs);
        ratio.samples.push_back(gameMs / referenceMs);
    }
    waitScreen(desktop);
}

// A freshly started X server grows its own heap at the first fight it ever
// draws (some 50 page faults, 15-25 ms); a desktop in use has long done so. One
// fight thrown away warms it, so that this lands in no figure.
void Bench::warmServer()
{
    GameProcess game(m_options.program, settings(1, 1));
    const XDisplay::TopLevel main = waitMainWindow(game);
    sleepMs(500);
    if (const std::optional<Battlefield> field = fightNow(main, m_attack)) {
        sleepMs(100);
        leaveFight(*field);
    }
}

// The first fight after start-up, once per program start: its battlefield
// window is the one made ahead of time while the program was idle.
void Bench::firstFights(Figure &first, Figure &all)
{
    for (int i = 0; i < m_options.startupRuns; ++i) {
        GameProcess game(m_options.program, settings(1, 1));
        const XDisplay::TopLevel main = waitMainWindow(game);
        sleepMs(500);
        const std::optional<Battlefield> field = fightNow(main, m_attack);
        if (!field) {
            first.note = "some fights did not start";
            continue;
        }
        first.samples.push_back(field->shownMs - field->pressedMs);
        all.samples.push_back(first.samples.back());
        sleepMs(100);
        leaveFight(*field);
    }
}

// Fights with the settings of a first start: F2 to the enemy, the first move
// to the first attack frame, and the draw to the enemy's shot (from the trace).
void Bench::fight(Figures &figures)
{
    Figure &f2 = figures.add("f2_ms", "F2 -> battlefield with the enemy on screen, every fight", "ms");
    Figure &first = figures.add("f2_first_ms", "F2 -> enemy on screen, first fight after start-up", "ms");
    Figure &later = figures.add("f2_later_ms", "F2 -> enemy on screen, later fights", "ms");
    Figure &attack = figures.add("attack_ms", "first move -> first attack frame changed on screen", "ms");
    Figure &fires = figures.add("fires_ms", "draw trigger -> the enemy fires (trace)", "ms");
    warmServer();
    firstFights(first, f2);
    GameProcess game(m_options.program, settings(1, 1));
    const XDisplay::TopLevel main = waitMainWindow(game);
    sleepMs(500);
    int wrong = 0;
    for (int i = 0; i < m_options.runs; ++i) {
        const std::optional<Battlefield> field = fightNow(main, m_attack);
        if (!field) {
            f2.note = "some fights did not start";
            continue;
        }
        wrong += field->wrongPixels;
        f2.samples.push_back(field->shownMs - field->pressedMs);
        (i == 0 ? first : later).samples.push_back(f2.samples.back());
        sleepMs(100);
        const Pixels before = m_x.grab(field->frame);
        m_x.drainDamage();
        const double moved = nowMs();
        m_x.move(awayFrom(field->frame));
        const double changed = waitChange(field->frame, before, moved + 2000);
        if (!std::isnan(changed))
            attack.samples.push_back(changed - moved);
        sleepUntil(moved + 500); // the enemy fires, then the player falls
        leaveFight(*field);
    }
    if (wrong)
        f2.note += " enemy frame not drawn exactly (" + std::to_string(wrong) + " pixels)";
    double trigger = NAN;
    for (const TraceEvent &e : game.trace()) {
        if (e.name == "trigger")
            trigger = e.ms;
        else if (e.name == "fires" && !std::isnan(trigger))
            fires.samples.push_back(e.ms - trigger), trigger = NAN;
    }
}

// Click -> the minimal window's repaint on screen: the display's own round
// trip for a click that changes the picture. Watched away from the pointer.
// Click -> drawn on the minimal window: button 1 repaints at once, button 3
// one classic tick later (that tick is not taken off here).
double Bench::repaintRoundTrip(const XDisplay::TopLevel &window, int button)
{
    m_x.activate(window.id);
    const QRect watched(window.rect.bottomRight() - QPoint(40, 40), QSize(30, 30));
    m_x.move(window.rect.center());
    sleepMs(30);
    const Pixels before = m_x.grab(watched);
    m_x.drainDamage();
    m_x.click(button);
    const double clicked = nowMs();
    return waitChange(watched, before, clicked + 2000) - clicked;
}

void Bench::shots(Figures &figures)
{
    Figure &hole = figures.add("hole_ms", "click elsewhere -> its bullet hole on screen", "ms");
    Figure &death = figures.add("death_ms", "click on the hit box -> first death frame on screen, less one death tick",
                                "ms");
    Figure &repaint = figures.add("repaint_ms", "click on a minimal window -> its repaint on screen", "ms");
    Figure &tickRepaint = figures.add("tick_repaint_ms",
                                      "click on a minimal window -> its repaint one tick later, less the tick", "ms");
    Figure &deathRatio = figures.add(
        "death_ratio", "hit -> death frame less one tick / a minimal window's repaint one tick after a click, less the tick",
        "x");
    Figure &stamps = figures.add("clock_stamp_error_ms",
                                 "|reaction measured - (release - move), server timestamps|", "ms");
    Figure &sent = figures.add("clock_sent_error_ms", "reaction measured - (click sent - move sent)", "ms");
    // The attack waits 1 s per frame, so the enemy is still alive at the
    // click; the death frames come at the shortest period, the classic tick.
    GameProcess reference(m_options.reference, settings(1, 1));
    const XDisplay::TopLevel swatch = waitMainWindow(reference);
    GameProcess game(m_options.program, settings(1000, 1));
    const XDisplay::TopLevel main = waitMainWindow(game);
    sleepMs(500);
    const int delays[] = {250, 400, 600};
    for (int i = 0; i < m_options.runs; ++i) {
        const double roundTrip = repaintRoundTrip(swatch);
        if (!std::isnan(roundTrip))
            repaint.samples.push_back(roundTrip);
        const double tickTrip = repaintRoundTrip(swatch, 3) - ClassicTickMs;
        if (!std::isnan(tickTrip))
            tickRepaint.samples.push_back(tickTrip);
        const size_t results = countOf(game.trace(), "measured");
        const std::optional<Battlefield> field = fightNow(main, m_attack);
        if (!field) {
            death.note = "some fights did not start";
            continue;
        }
        sleepMs(100);
        const QPoint miss = awayFrom(field->frame);
        const QRect holeRect(miss - QPoint(2, 2), QSize(5, 5));
        const Pixels beforeHole = m_x.grab(holeRect);
        m_x.forgetInput();
        m_x.move(miss); // the draw trigger
        const double moved = nowMs();
        const unsigned long moveStamp = m_x.waitInput(XDisplay::Input::Motion, moved + 1000);
        sleepMs(30);
        m_x.drainDamage();
        m_x.click(1);
        const double missed = nowMs();
        const double holeAt = waitChange(holeRect, beforeHole, missed + 2000);
        if (!std::isnan(holeAt))
            hole.samples.push_back(holeAt - missed);

        const QPoint aim = field->frame.topLeft() + HitPoint;
        m_x.move(aim);
        const Pixels beforeDeath = m_x.grab(field->frame);
        sleepUntil(moved + delays[i % 3]);
        m_x.drainDamage();
        m_x.forgetInput();
        m_x.click(1);
        const double clicked = nowMs();
        const unsigned long releaseStamp = m_x.waitInput(XDisplay::Input::ButtonRelease, clicked + 1000);
        const double deathAt =
            waitChange(field->frame, beforeDeath, clicked + 2000, QRect(aim - QPoint(2, 2), QSize(5, 5)));
        if (!std::isnan(deathAt))
            death.samples.push_back(deathAt - clicked - ClassicTickMs);
        if (!std::isnan(deathAt) && !std::isnan(tickTrip))
            deathRatio.samples.push_back(death.samples.back() / tickTrip);
        if (m_options.verbose)
            std::printf("  hit click sent at %.3f ms, first death frame drawn %+.2f ms later\n", clicked,
                        deathAt - clicked);
        sleepMs(50);
        leaveFight(*field);
        sleepMs(50);
        const std::vector<TraceEvent> trace = game.trace();
        if (countOf(trace, "measured") == results + 1 && trace.back().name == "measured") {
            const double measured = trace.back().value;
            sent.samples.push_back(measured - (clicked - moved));
            if (moveStamp && releaseStamp)
                stamps.samples.push_back(std::fabs(measured - double(uint32_t(releaseStamp - moveStamp))));
        }
    }
}

// The spacing of the attack frames over one fight of a 300-frame strip.
void Bench::timerRun(Figures &figures, const std::string &appDir, int intervalMs)
{
    constexpr int Frames = 300;
    Figure &spacing = figures.add("spacing_" + std::to_string(intervalMs) + "_ms",
                                  "attack frame spacing at " + std::to_string(intervalMs) + " ms", "ms");
    GameProcess game(m_options.program,
                     settings(intervalMs, intervalMs,
                              "[Data]\nAttack Sprites=bench_strip.bmp\nNumber of Attack Sprites="
                                  + std::to_string(Frames) + "\n"),
                     appDir);
    const XDisplay::TopLevel main = waitMainWindow(game);
    sleepMs(500);
    const SpriteStrip strip = SpriteStrip::load(QString::fromStdString(appDir) + QStringLiteral("bench_strip.bmp"),
                                                FrameSize);
    const std::optional<Battlefield> field = fightNow(main, strip);
    if (!field) {
        spacing.note = "the fight did not start";
        return;
    }
    sleepMs(100);
    m_x.move(awayFrom(field->frame));
    const double deadline = nowMs() + Frames * std::max(intervalMs, 55) * 2.0 + 5000;
    std::vector<TraceEvent> trace;
    auto done = [&] { return !trace.empty() && trace.back().name == "attack" && trace.back().value >= Frames; };
    while (!done() && nowMs() < deadline) {
        sleepMs(50);
        trace = game.trace();
    }
    leaveFight(*field);
    double last = NAN;
    for (const TraceEvent &e : trace) {
        if (e.name == "trigger") {
            last = e.ms;
        } else if (e.name == "attack" && !std::isnan(last)) {
            spacing.samples.push_back(e.ms - last);
            last = e.ms;
        }
    }
    if (!done())
        spacing.note = "the attack did not run to its end";
}

void Bench::timers(Figures &figures)
{
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "trigoza-appdir.XXXXXX").string();
    if (!mkdtemp(dir.data()))
        throw std::runtime_error("cannot make a temporary folder");
    for (const auto &entry : fs::directory_iterator(m_appDir.toStdString()))
        fs::create_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    SpriteStrip::generate(300, FrameSize).save(QString::fromStdString(dir + "/bench_strip.bmp"), "BMP");
    for (int interval : {1, 55, 60})
        timerRun(figures, dir + "/", interval);
    fs::remove_all(dir);
}

// An idle game for a minute, with Timed Fight on and, beside it on the same
// display, off: the kernel's count of their threads' wake-ups. The seed puts
// the countdown's end beyond the minute, so no timed fight comes in it.
void Bench::idle(Figures &figures)
{
    Figure &on = figures.add("idle_wakeups_timed", "wake-ups of an idle game, Timed Fight on", "/min");
    Figure &off = figures.add("idle_wakeups_off", "wake-ups of an idle game, Timed Fight off", "/min");
    Figure &extra = figures.add("idle_wakeups_extra", "Timed Fight's own wake-ups while idle (on - off)", "/min");
    const std::map<std::string, std::string> seed{{"TRIGOZA_SEED", LongCountdownSeed}};
    GameProcess timed(m_options.program, settings(1, 1, {}, "Timed Fight=True\n"), {}, seed);
    GameProcess plain(m_options.program, settings(1, 1), {}, seed);
    waitMainWindow(timed);
    waitMainWindow(plain);
    m_x.move(Park);
    sleepMs(2000); // the preparation of the first fight, while idle after start-up
    const long onBefore = voluntarySwitches(timed.pid());
    const long offBefore = voluntarySwitches(plain.pid());
    const double started = nowMs();
    sleepMs(1000.0 * m_options.idleSeconds);
    const double perMinute = 60000.0 / (nowMs() - started);
    const long onAfter = voluntarySwitches(timed.pid());
    const long offAfter = voluntarySwitches(plain.pid());
    if (onBefore < 0 || onAfter < 0 || offBefore < 0 || offAfter < 0)
        throw std::runtime_error("an idle game ended (logs: " + timed.folder() + ", " + plain.folder() + ")");
    on.samples.push_back(double(onAfter - onBefore) * perMinute);
    off.samples.push_back(double(offAfter - offBefore) * perMinute);
    extra.samples.push_back(on.samples.back() - off.samples.back());
    if (countOf(timed.trace(), "seed"))
        extra.note = "a timed fight came within the minute";
}

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--program")
            o.program = value, ++i;
        else if (arg == "--reference")
            o.reference = value, ++i;
        else if (arg == "--idle-seconds")
            o.idleSeconds = std::atoi(value), ++i;
        else if (arg == "--runs")
            o.runs = std::atoi(value), ++i;
        else if (arg == "--startup-runs")
            o.startupRuns = std::atoi(value), ++i;
        else if (arg == "--json")
            o.json = value, ++i;
        else if (arg == "--only")
            o.only = value, ++i;
        else if (arg == "--verbose")
            o.verbose = true;
        else
            throw std::runtime_error("unknown argument " + arg);
    }
    if (o.program.empty() || o.reference.empty())
        throw std::runtime_error("usage: trigoza_latency --program PATH --reference PATH [--runs N] "
                                 "[--startup-runs N] [--idle-seconds N] [--json FILE] "
                                 "[--only startup,fight,shot,timer,idle] [--verbose]");
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = parse(argc, argv);
        XDisplay x;
        x.setBackground(DesktopColour);
        Bench bench(x, options);
        Figures figures;
        if (options.wants("startup"))
            bench.startup(figures);
        if (options.wants("fight"))
            bench.fight(figures);
        if (options.wants("shot"))
            bench.shots(figures);
        if (options.wants("timer"))
            bench.timers(figures);
        if (options.wants("idle"))
            bench.idle(figures);
        figures.print();
        if (!options.json.empty())
            figures.writeJson(options.json);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "trigoza_latency: %s\n", e.what());
        return 1;
    }
}
