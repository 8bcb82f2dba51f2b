#pragma once

#include "settings/options.h"
#include "theme/theme.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

// One thing that entered the fight rules, at the fight clock's time.
struct RecordedEvent
{
    enum class Kind : uint8_t { Move, Seen, Shot, Attack, Die, Scramble, Leave };

    Kind kind = Kind::Move;
    // Shots only: the shot was fired (not a click without bullets or after
    // the duel), and pos is where it aimed.
    bool aimed = false;
    // The monotonic clock's reading as the fight used it, in whole
    // nanoseconds: the fight's milliseconds are exactly nanoseconds / 1e6.
    qint64 clockNs = 0;
    // The input event's own timestamp (window-system milliseconds), 0 when
    // it had none; for moves, sightings and shots.
    quint64 eventTime = 0;
    // Moves and sightings: the pointer, in battlefield pixels.
    QPoint pos;

    bool operator==(const RecordedEvent &) const = default;
};

// The theme's numbers that shape a duel.
struct RecordedTheme
{
    int16_t attackFrameCount = 0;
    int16_t dieFrameCount = 0;
    int16_t frameWidth = 0;
    int16_t frameHeight = 0;
    TargetBox hitBox;

    static RecordedTheme of(const Theme &theme);
    bool operator==(const RecordedTheme &) const = default;
};

// Everything that entered one fight, enough to run it again exactly through
// the same rules: the seed, what the fight read when it started, and every
// input and timer tick in order.
struct FightRecording
{
    // The layout of encode()'s bytes; and the rules' behaviour it stands for.
    static constexpr int FormatVersion = 1;
    // Beyond either bound the fight goes on and keeps its history row, without
    // a replay: ten minutes from the battlefield's showing, or this many
    // events (a minute of a 1000 Hz mouse; some hundreds of kilobytes).
    static constexpr qint64 MaxDurationNs = 10LL * 60 * 1000 * 1000 * 1000;
    static constexpr int MaxEvents = 60000;
    // The largest battlefield a recording may describe, in logical pixels each
    // way (an 8K screen; a replay draws it into a picture of that size).
    static constexpr int MaxScreenSide = 8192;

    quint32 seed = 0;
    Options options; // as the fight copied them
    RecordedTheme theme;
    QSize screen;
    bool knowsPointer = true;   // the desktop tells where the pointer is (X11)
    bool canMovePointer = true; // and lets the recoil move it
    bool timed = false;
    bool firstRun = false;             // the first fight of a first run of the game
    bool awaitsFirstMoveOfRun = false; // no draw trigger yet in this run
    // Where the desktop said the pointer was when the battlefield loaded
    // (only where it knows the pointer).
    QPoint loadCursor;
    // A challenge: where its enemy's frame stood, the challenged fight's
    // place fitted to this battlefield (the seed did not place it).
    std::optional<QPoint> challengeEnemy;
    // The clock when the battlefield was shown: the fight's time 0.
    qint64 shownNs = 0;
    std::vector<RecordedEvent> events;

    // An event's time in milliseconds since the battlefield was shown.
    double fightMs(const RecordedEvent &event) const { return double(event.clockNs - shownNs) / 1e6; }

    bool operator==(const FightRecording &other) const;
};

// The compact bytes: a tag, the version, the header as variable-length
// integers, then each event as a kind byte and small signed differences from
// the event before (clock, event time, position).
QByteArray encodeRecording(const FightRecording &recording);

struct RecordingDecode
{
    std::optional<FightRecording> recording;
    QString error; // why the bytes were rejected; empty when they were not
};

// Reads encodeRecording()'s bytes back; anything else (cut short, damaged,
// out of range, a version this program does not know) is rejected with a
// reason. Only the canonical bytes are accepted, so a decoded recording
// encodes to the very bytes it came from.
RecordingDecode decodeRecording(const QByteArray &bytes);
