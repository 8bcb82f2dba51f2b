/*
 * Keeps a fight's events in memory while it runs. start resets the buffer, keeping its memory, and
 * takes the header. add and aimed append or amend events after bounds checks. Any value that fails
 * a check drops the whole recording through lose. finish encodes the recording once, or returns
 * empty bytes when it was lost.
 */
#include "fight/fightrecorder.h"

#include <cmath>

namespace {
// Room for a few seconds of a fast mouse before the first reallocation.
constexpr size_t ReservedEvents = 4096;
// This is 2^52, below 2^53, so every accepted event time is an integer that a double holds
// exactly.
constexpr qint64 LargestEventTime = qint64(1) << 52;

bool fitsInt16(QPoint p)
{
    return p.x() >= -32768 && p.x() <= 32767 && p.y() >= -32768 && p.y() <= 32767;
}

// The clock's milliseconds as whole nanoseconds, when they are exactly that.
bool wholeNanoseconds(double ms, qint64 &ns)
{
    // NaN fails both comparisons and is rejected, as are negative readings and readings of 1e12 ms
    // or more.
    if (!(ms >= 0 && ms < 1e12))
        return false;
    ns = std::llround(ms * 1e6);
    // The reading must survive the round trip. For example, 16.5 ms gives 16500000 ns, which
    // converts back to 16.5.
    return double(ns) / 1e6 == ms;
}
} // namespace

void FightRecorder::start(FightRecording header, double shownMs)
{
    // The memory of the fight before is reused.
    std::vector<RecordedEvent> events = std::move(m_data.events);
    events.clear();
    events.reserve(ReservedEvents);
    m_data = std::move(header);
    m_data.events = std::move(events);
    // This call also fills shownNs, which add measures each event's duration from.
    m_recording = wholeNanoseconds(shownMs, m_data.shownNs) && fitsInt16(m_data.loadCursor)
                  && !m_data.screen.isEmpty() && m_data.screen.width() <= FightRecording::MaxScreenSide
                  && m_data.screen.height() <= FightRecording::MaxScreenSide;
}

void FightRecorder::add(RecordedEvent::Kind kind, double clockMs, quint64 eventTime, QPoint pos)
{
    if (!m_recording)
        return;
    qint64 ns = 0;
    // The count is checked before the append, so the recording never holds more than MaxEvents
    // events.
    if (!wholeNanoseconds(clockMs, ns) || ns - m_data.shownNs > FightRecording::MaxDurationNs
        || m_data.events.size() >= size_t(FightRecording::MaxEvents) || !fitsInt16(pos)
        || eventTime > quint64(LargestEventTime)) {
        lose();
        return;
    }
    RecordedEvent &e = m_data.events.emplace_back();
    e.kind = kind;
    e.clockNs = ns;
    e.eventTime = eventTime;
    e.pos = pos;
}

void FightRecorder::aimed(QPoint aim)
{
    if (!m_recording || m_data.events.empty())
        return;
    if (!fitsInt16(aim)) {
        lose();
        return;
    }
    // This amends whatever event came last, so it must follow the shot's add.
    RecordedEvent &shot = m_data.events.back();
    shot.aimed = true;
    shot.pos = aim;
}

QByteArray FightRecorder::finish()
{
    if (!m_recording)
        return {};
    // A second finish returns empty bytes.
    m_recording = false;
    return encodeRecording(m_data);
}

void FightRecorder::lose()
{
    m_recording = false;
    m_data.events.clear();
}
