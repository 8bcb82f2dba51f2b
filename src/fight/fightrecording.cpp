/*
 * Turns a FightRecording into compact bytes and back. encodeRecording writes a header with Writer:
 * tag, format version, option flags, the options' and theme's numbers, battlefield size, seed,
 * showing time, the optional pointer and challenge places, and the event count. Each event is then
 * written by writeEvent as differences from a Previous, which both directions start from the same
 * values. decodeRecording mirrors this through Reader, which keeps only the first fault and gives
 * 0 for every later read, so parsing can run on and only the final failed() check decides. Values
 * are range-checked and non-canonical spellings refused, so accepted bytes re-encode identically.
 */
#include "fight/fightrecording.h"

#include <limits>

namespace {

constexpr char Tag[2] = {'T', 'r'};

// One bit per boolean of the header, in the order flagsOf lists them; AllFlags covers the fourteen
// bits, and readHeader rejects any bit above them.
enum Flag : quint64 {
    SoundEffects = 1 << 0,
    Messages = 1 << 1,
    Blood = 1 << 2,
    ClearScreen = 1 << 3,
    AimLines = 1 << 4,
    Smooth = 1 << 5,
    Scramble = 1 << 6,
    UnlimitedArmor = 1 << 7,
    KnowsPointer = 1 << 8,
    CanMovePointer = 1 << 9,
    Timed = 1 << 10,
    FirstRun = 1 << 11,
    AwaitsFirstMove = 1 << 12,
    ChallengeEnemy = 1 << 13,
    AllFlags = (1 << 14) - 1,
};

// The kind byte of an event: the kind in its low bits, two flags, and in the
// top bits a small step of the event time (0 to 6 ms, stored plus one; 0:
// the step follows as a number).
constexpr quint8 KindMask = 0x07;
constexpr quint8 HasEventTime = 0x08;
constexpr quint8 Aimed = 0x10;
constexpr int SmallStepShift = 5;
constexpr qint64 LargestSmallStep = 6;
// Within this step of event time (ms), the clock is written as its difference
// from the step: input is handled about as late as the input before it.
constexpr qint64 PredictedStep = 1000000;
// Kinds run from 0 to Leave; a kind byte whose low three bits say 7 is rejected.
constexpr int KindCount = int(RecordedEvent::Kind::Leave) + 1;

// Clock and event-time values stay far from where differences could overflow.
constexpr qint64 LargestTime = qint64(1) << 52;

// Folds the sign into the lowest bit so that small magnitudes of either sign give small numbers: 0
// gives 0, -1 gives 1, 1 gives 2, -2 gives 3.
quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}

qint64 unzigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

// A pair of values as one, their bits interleaved: two small steps of the
// pointer take one byte.
quint64 interleave(quint32 x, quint32 y)
{
    // Bit i of x goes to bit 2i and bit i of y to bit 2i+1: steps +1 and -1 zigzag to 2 and 1 and
    // interleave to 6, and steps from -4 to 3 each way stay below 0x80, one byte.
    quint64 v = 0;
    for (int bit = 0; bit < 32; ++bit)
        v |= (quint64((x >> bit) & 1) << (2 * bit)) | (quint64((y >> bit) & 1) << (2 * bit + 1));
    return v;
}

std::pair<quint32, quint32> deinterleave(quint64 v)
{
    quint32 x = 0;
    quint32 y = 0;
    for (int bit = 0; bit < 32; ++bit) {
        x |= quint32((v >> (2 * bit)) & 1) << bit;
        y |= quint32((v >> (2 * bit + 1)) & 1) << bit;
    }
    return {x, y};
}

class Writer
{
public:
    void byte(quint8 b) { m_bytes.append(char(b)); }
    // Seven bits per byte, low bits first, with 0x80 on every byte but the last: 300 becomes 0xAC
    // 0x02, and anything below 128 takes one byte.
    void unsignedValue(quint64 v)
    {
        while (v >= 0x80) {
            byte(quint8(v | 0x80));
            v >>= 7;
        }
        byte(quint8(v));
    }
    void signedValue(qint64 v) { unsignedValue(zigzag(v)); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Reads values until the first fault, which it keeps; later reads then give 0.
class Reader
{
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why + QStringLiteral(" (at byte %1)").arg(m_pos);
    }

    quint8 byte()
    {
        if (failed())
            return 0;
        if (atEnd()) {
            fail(QStringLiteral("the recording ends too soon"));
            return 0;
        }
        return quint8(m_bytes[m_pos++]);
    }

    quint64 unsignedValue()
    {
        quint64 v = 0;
        // Reads seven bits per byte until one lacks 0x80; at most ten bytes, since at shift 63
        // only one bit is left and a byte above 1 there would overflow.
        for (int shift = 0; !failed(); shift += 7) {
            const quint8 b = byte();
            if (shift == 63 && b > 1) {
                fail(QStringLiteral("a number is too large"));
                return 0;
            }
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                // A final 0 byte after others adds nothing; refusing it leaves one spelling per
                // number, which the decode-then-encode identity relies on.
                if (b == 0 && shift > 0)
                    fail(QStringLiteral("a number is written with needless bytes"));
                return failed() ? 0 : v;
            }
        }
        return 0;
    }

    qint64 signedValue() { return unzigzag(unsignedValue()); }

    // A signed value that must lie in [low, high].
    qint64 ranged(qint64 low, qint64 high, const char *what)
    {
        const qint64 v = signedValue();
        if (!failed() && (v < low || v > high))
            fail(QStringLiteral("%1 is out of range: %2").arg(QLatin1String(what)).arg(v));
        // On failure gives low, so callers store an in-range value while the fault stands.
        return failed() ? low : v;
    }

    int16_t int16(const char *what) { return int16_t(ranged(-32768, 32767, what)); }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    QString m_error;
};

// Packs the header's booleans into one value; ChallengeEnemy stands for whether the challenge
// place exists, and writeHeader writes that place only when it does.
quint64 flagsOf(const FightRecording &r)
{
    const Options &o = r.options;
    const std::pair<bool, Flag> bits[] = {
        {o.soundEffects, SoundEffects}, {o.messages, Messages}, {o.blood, Blood},
        {o.clearScreen, ClearScreen}, {o.aimLines, AimLines}, {o.smoothAnimation, Smooth},
        {o.scramble, Scramble}, {o.unlimitedArmor, UnlimitedArmor}, {r.knowsPointer, KnowsPointer},
        {r.canMovePointer, CanMovePointer}, {r.timed, Timed}, {r.firstRun, FirstRun},
        {r.awaitsFirstMoveOfRun, AwaitsFirstMove}, {r.challengeEnemy.has_value(), ChallengeEnemy},
    };
    quint64 flags = 0;
    for (const auto &[on, flag] : bits)
        flags |= on ? quint64(flag) : 0;
    return flags;
}

// Sets every boolean but the challenge, which readHeader fills from the ChallengeEnemy bit by
// reading its place.
void setFlags(FightRecording &r, quint64 flags)
{
    Options &o = r.options;
    o.soundEffects = flags & SoundEffects;
    o.messages = flags & Messages;
    o.blood = flags & Blood;
    o.clearScreen = flags & ClearScreen;
    o.aimLines = flags & AimLines;
    o.smoothAnimation = flags & Smooth;
    o.scramble = flags & Scramble;
    o.unlimitedArmor = flags & UnlimitedArmor;
    r.knowsPointer = flags & KnowsPointer;
    r.canMovePointer = flags & CanMovePointer;
    r.timed = flags & Timed;
    r.firstRun = flags & FirstRun;
    r.awaitsFirstMoveOfRun = flags & AwaitsFirstMove;
}

// The order here is the format, read back in the same order by readHeader; the event count comes
// last and is read by decodeRecording instead.
void writeHeader(Writer &w, const FightRecording &r)
{
    w.byte(quint8(Tag[0]));
    w.byte(quint8(Tag[1]));
    w.unsignedValue(FightRecording::FormatVersion);
    w.unsignedValue(flagsOf(r));
    w.signedValue(qint64(r.options.level));
    for (int16_t v : {r.options.difficultyDelay, r.options.customDelay, r.options.attackInterval,
                      r.options.deathInterval, r.theme.attackFrameCount, r.theme.dieFrameCount,
                      r.theme.frameWidth, r.theme.frameHeight, r.theme.hitBox.left, r.theme.hitBox.top,
                      r.theme.hitBox.right, r.theme.hitBox.bottom})
        w.signedValue(v);
    w.unsignedValue(quint64(r.screen.width()));
    w.unsignedValue(quint64(r.screen.height()));
    w.unsignedValue(r.seed);
    w.unsignedValue(quint64(r.shownNs));
    // The pointer place is in the bytes only when knowsPointer is set, the flag written above.
    if (r.knowsPointer) {
        w.signedValue(r.loadCursor.x());
        w.signedValue(r.loadCursor.y());
    }
    if (r.challengeEnemy) {
        w.signedValue(r.challengeEnemy->x());
        w.signedValue(r.challengeEnemy->y());
    }
    w.unsignedValue(r.events.size());
}

bool readHeader(Reader &in, FightRecording &r)
{
    if (in.byte() != quint8(Tag[0]) || in.byte() != quint8(Tag[1])) {
        in.fail(QStringLiteral("these bytes are no fight recording"));
        return false;
    }
    // After a fault reading goes on, but every later read gives 0 and each range check its low
    // bound; only the final failed() decides.
    const quint64 version = in.unsignedValue();
    if (!in.failed() && version != quint64(FightRecording::FormatVersion))
        in.fail(QStringLiteral("the recording's format %1 is not known to this version of the game").arg(version));
    const quint64 flags = in.unsignedValue();
    if (flags & ~quint64(AllFlags))
        in.fail(QStringLiteral("the recording has unknown options"));
    setFlags(r, flags);
    // Level lies in 0 to Level::Custom, delays and intervals are non-negative, frame counts and
    // sizes at least 1; the hit box takes any 16-bit value.
    r.options.level = Level(in.ranged(0, int(Level::Custom), "the difficulty level"));
    r.options.difficultyDelay = int16_t(in.ranged(0, 32767, "the difficulty's delay"));
    r.options.customDelay = int16_t(in.ranged(0, 32767, "the custom delay"));
    r.options.attackInterval = int16_t(in.ranged(0, 32767, "the attack's interval"));
    r.options.deathInterval = int16_t(in.ranged(0, 32767, "the death's interval"));
    r.theme.attackFrameCount = int16_t(in.ranged(1, 32767, "the number of attack frames"));
    r.theme.dieFrameCount = int16_t(in.ranged(1, 32767, "the number of death frames"));
    r.theme.frameWidth = int16_t(in.ranged(1, 32767, "the frame's width"));
    r.theme.frameHeight = int16_t(in.ranged(1, 32767, "the frame's height"));
    // A braced list evaluates its four reads left to right: left, top, right, bottom.
    r.theme.hitBox = {in.int16("the hit box"), in.int16("the hit box"), in.int16("the hit box"),
                      in.int16("the hit box")};
    const auto side = [&in](const char *what) {
        const quint64 v = in.unsignedValue();
        if (!in.failed() && (v < 1 || v > quint64(FightRecording::MaxScreenSide)))
            in.fail(QStringLiteral("%1 is out of range: %2").arg(QLatin1String(what)).arg(v));
        return in.failed() ? 1 : int(v);
    };
    // The width goes to a local first because the order of two reads inside one function call's
    // arguments is unspecified; the same holds for the two points below.
    const int width = side("the battlefield's width");
    r.screen = QSize(width, side("the battlefield's height"));
    const quint64 seed = in.unsignedValue();
    if (seed > std::numeric_limits<quint32>::max())
        in.fail(QStringLiteral("the seed is out of range"));
    r.seed = quint32(seed);
    const quint64 shown = in.unsignedValue();
    if (shown > quint64(LargestTime))
        in.fail(QStringLiteral("the time the fight was shown is out of range"));
    r.shownNs = qint64(shown);
    if (r.knowsPointer) {
        const int x = in.int16("the pointer's place");
        r.loadCursor = QPoint(x, in.int16("the pointer's place"));
    }
    // Uses the raw flags, since setFlags leaves challengeEnemy alone.
    if (flags & ChallengeEnemy) {
        const int x = in.int16("the challenge's enemy");
        r.challengeEnemy = QPoint(x, in.int16("the challenge's enemy"));
    }
    return !in.failed();
}

// What each event is written relative to: the event before.
struct Previous
{
    // Starts at shownNs, so the first event's clock is written relative to the showing.
    qint64 clockNs;
    qint64 eventTime = 0;
    // The last move or sighting's place; aimed shots are written against it but do not change it.
    QPoint pos;
};

// The clock's step that an event's time step predicts.
qint64 predictedClockStep(bool hasTime, qint64 step, const Previous &prev)
{
    // Applies only when an earlier event had a time and the step is within PredictedStep ms,
    // turned into ns: a 5 ms step with the clock 5,000,300 ns later leaves 300 to write.
    return hasTime && prev.eventTime != 0 && qAbs(step) <= PredictedStep ? step * 1000000 : 0;
}

void writeEvent(Writer &w, const RecordedEvent &e, Previous &prev)
{
    // An event time of 0 means the event had none; its step is then 0 and nothing of it is
    // written.
    const bool hasTime = e.eventTime != 0;
    const qint64 step = hasTime ? qint64(e.eventTime) - prev.eventTime : 0;
    // Steps 0 to 6 ride in the kind byte's top bits; any other step, negative ones included,
    // follows as a signed value.
    const bool small = hasTime && step >= 0 && step <= LargestSmallStep;
    // Example: an aimed Shot (kind 2) with a 3 ms step gives 2 | 0x08 | 0x10 | (4 << 5) = 0x9A.
    w.byte(quint8(e.kind) | (hasTime ? HasEventTime : 0) | (e.aimed ? Aimed : 0)
           | (small ? quint8((step + 1) << SmallStepShift) : 0));
    if (hasTime && !small)
        w.signedValue(step);
    // Comes after the time step, since the clock's prediction depends on that step and readEvent
    // must learn it first.
    w.signedValue(e.clockNs - prev.clockNs - predictedClockStep(hasTime, step, prev));
    prev.clockNs = e.clockNs;
    if (hasTime)
        prev.eventTime = qint64(e.eventTime);
    // Only moves, sightings and aimed shots carry a place; interleaving the two zigzagged steps
    // keeps a small movement to one byte.
    const bool positioned = e.kind == RecordedEvent::Kind::Move || e.kind == RecordedEvent::Kind::Seen;
    if (positioned || e.aimed)
        w.unsignedValue(interleave(quint32(zigzag(e.pos.x() - prev.pos.x())), quint32(zigzag(e.pos.y() - prev.pos.y()))));
    if (positioned)
        prev.pos = e.pos;
}

bool readEvent(Reader &in, const FightRecording &r, RecordedEvent &e, Previous &prev)
{
    // After a read fault the head is 0 and parses as a plain Move; the final failed() check still
    // rejects the event.
    const quint8 head = in.byte();
    const int kind = head & KindMask;
    if (kind >= KindCount) {
        in.fail(QStringLiteral("an event of an unknown kind"));
        return false;
    }
    e.kind = RecordedEvent::Kind(kind);
    e.aimed = head & Aimed;
    const bool hasTime = head & HasEventTime;
    const qint64 smallStep = head >> SmallStepShift;
    const bool input = e.kind == RecordedEvent::Kind::Move || e.kind == RecordedEvent::Kind::Seen
                       || e.kind == RecordedEvent::Kind::Shot;
    // Refuses combinations writeEvent never produces: a time on anything but a move, sighting or
    // shot, an aim on anything but a shot, or small-step bits without a time.
    if ((hasTime && !input) || (e.aimed && e.kind != RecordedEvent::Kind::Shot) || (smallStep && !hasTime)) {
        in.fail(QStringLiteral("an event with values its kind does not have"));
        return false;
    }
    qint64 step = 0;
    if (hasTime) {
        step = smallStep ? smallStep - 1 : in.ranged(-LargestTime, LargestTime, "an event's timestamp");
        // A step of 0 to 6 ms written at length would decode the same but encode shorter, so it is
        // refused to keep the bytes canonical.
        if (!in.failed() && !smallStep && step >= 0 && step <= LargestSmallStep)
            in.fail(QStringLiteral("a small step of event time is written at length"));
        const qint64 time = prev.eventTime + step;
        // The time must stay positive, since 0 would read back as no time at all.
        if (!in.failed() && (time <= 0 || time > LargestTime))
            in.fail(QStringLiteral("an event's timestamp is out of range"));
        e.eventTime = in.failed() ? 0 : quint64(time);
    }
    const qint64 clockStep = in.ranged(-LargestTime, LargestTime, "an event's time");
    e.clockNs = prev.clockNs + clockStep + predictedClockStep(hasTime, step, prev);
    // Each event must lie within MaxDurationNs of the showing, on either side.
    if (!in.failed() && qAbs(e.clockNs - r.shownNs) > FightRecording::MaxDurationNs)
        in.fail(QStringLiteral("an event lies outside the fight"));
    // Previous advances exactly as in writeEvent, or every later difference would decode against
    // the wrong base.
    prev.clockNs = e.clockNs;
    if (hasTime)
        prev.eventTime = qint64(e.eventTime);
    const bool positioned = e.kind == RecordedEvent::Kind::Move || e.kind == RecordedEvent::Kind::Seen;
    if (positioned || e.aimed) {
        const auto [zx, zy] = deinterleave(in.unsignedValue());
        const qint64 x = prev.pos.x() + unzigzag(zx);
        const qint64 y = prev.pos.y() + unzigzag(zy);
        if (!in.failed() && (x < -32768 || x > 32767 || y < -32768 || y > 32767))
            in.fail(QStringLiteral("a position lies outside the battlefield's range"));
        e.pos = QPoint(int(x), int(y));
    }
    if (positioned)
        prev.pos = e.pos;
    return !in.failed();
}

} // namespace

RecordedTheme RecordedTheme::of(const Theme &theme)
{
    return {theme.attackFrameCount, theme.dieFrameCount, theme.frameWidth, theme.frameHeight, theme.hitBox};
}

// Compares encoded bytes, so only what the format stores counts: the pos of an Attack event, never
// written, makes no difference.
bool FightRecording::operator==(const FightRecording &other) const
{
    return encodeRecording(*this) == encodeRecording(other);
}

QByteArray encodeRecording(const FightRecording &recording)
{
    Writer w;
    writeHeader(w, recording);
    // Must start like decodeRecording's Previous: clock at the showing, no event time, pointer at
    // the load place when known and otherwise the origin.
    Previous prev{recording.shownNs, 0, recording.knowsPointer ? recording.loadCursor : QPoint()};
    for (const RecordedEvent &e : recording.events)
        writeEvent(w, e, prev);
    return w.take();
}

RecordingDecode decodeRecording(const QByteArray &bytes)
{
    Reader in(bytes);
    FightRecording r;
    if (!readHeader(in, r))
        return {std::nullopt, in.error()};
    const quint64 count = in.unsignedValue();
    if (count > quint64(FightRecording::MaxEvents))
        in.fail(QStringLiteral("the recording holds more events than a fight may keep"));
    // Each event takes two bytes at least: a count beyond that is a lie.
    if (!in.failed())
        r.events.reserve(size_t(qMin<quint64>(count, quint64(bytes.size() / 2))));
    Previous prev{r.shownNs, 0, r.knowsPointer ? r.loadCursor : QPoint()};
    for (quint64 i = 0; i < count && !in.failed(); ++i) {
        RecordedEvent e;
        if (readEvent(in, r, e, prev))
            r.events.push_back(e);
    }
    // Trailing bytes are refused, so the recording ends exactly at the last event.
    if (!in.failed() && !in.atEnd())
        in.fail(QStringLiteral("bytes follow the recording's end"));
    if (in.failed())
        return {std::nullopt, in.error()};
    return {std::move(r), QString()};
}
