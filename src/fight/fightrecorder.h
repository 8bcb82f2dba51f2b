#pragma once

#include "fight/fightrecording.h"

// Keeps a fight's recording while it runs. Adding an event is a check and an
// append to memory reserved when the fight started; a fight that outgrows
// FightRecording's bounds, or a value that could not be read back exactly,
// only loses the recording.
class FightRecorder
{
public:
    // Starts afresh with the fight's header (its events and shownNs are
    // ignored) and the clock's reading when the battlefield was shown.
    void start(FightRecording header, double shownMs);
    bool isRecording() const { return m_recording; }

    // clockMs: the fight clock's reading that the rules use for this event.
    void add(RecordedEvent::Kind kind, double clockMs, quint64 eventTime = 0, QPoint pos = QPoint());
    // The shot just added was fired, at aim.
    void aimed(QPoint aim);

    // Ends the recording: its bytes, or empty when it was lost.
    QByteArray finish();

private:
    void lose();

    FightRecording m_data;
    bool m_recording = false;
};
