#pragma once

#include "history/fightrecord.h"

#include <QList>
#include <QString>

// The fights as CSV text, one row per fight in the given order under the header
// "started_at,outcome,time_ms,measured_ms,bullets_used,difficulty,timed".
// Times are empty for fights not won; numbers use a point and the fewest
// digits that read back to the same value; every line ends with "\n".
QString historyCsv(const QList<FightRecord> &records);
