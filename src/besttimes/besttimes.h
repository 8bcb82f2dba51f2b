#pragma once

#include <QList>
#include <QString>
#include <functional>

class SettingsStore;

// The five best (shortest) reaction times, in section "Scores" of the settings
// store: "Name1" ... "Name5" and "Score1" ... "Score5" (milliseconds as decimal
// text), rank 1 the shortest. The store is the only copy of the table: every
// operation reads it afresh, since another running copy of the game may have
// changed it, and writes its change to disk at once.
//
// A score text that is not a finite number reads as 999999 (the time of an
// empty rank), so a damaged value sinks to the bottom and is rewritten as
// "999999" by the next sort; its name is kept.

// Asks the player for a name: (title, prompt, suggested name) -> the answer,
// empty when the player cancels.
using NamePrompt = std::function<QString(const QString &title, const QString &prompt,
                                         const QString &suggested)>;

// One rank of the table as stored: the name and the time's text.
struct BestTimeEntry
{
    QString name;
    QString time;
};
constexpr int BestTimeRanks = 5;

// The table as it is in the store now, rank 1 first (the caller holds a
// ScoresTransaction when it must agree with other copies of the game).
QList<BestTimeEntry> readBestTimes(const SettingsStore &store);

// Whether the table in the store is held for the run only: its last write failed.
bool bestTimesUnsaved(const SettingsStore &store);

// Start-up: fills in the default table when "Score1" is absent or empty.
void ensureBestTimes(SettingsStore &store);

// Every name "Anonymous", every time "999999".
void resetBestTimes(SettingsStore &store);

// Re-sorts the table by time, stably, and writes the times in general form.
void sortBestTimes(SettingsStore &store);

// A stored name as the player sees it: the default name in the player's
// language; every other name as it is.
QString shownName(const QString &storedName);

// The name a new best time proposes (the name of the last rank); empty when
// it is the default name, which names nobody.
QString proposedPlayerName(const SettingsStore &store);

// The title of the Best Times window, by which its boxes are known.
QString bestTimesTitle();

// Offers a won fight's time (milliseconds) to the table. When it is not above
// the fifth time rounded to a whole number, asks for a name, enters the time
// in its sorted place, calls showTable and returns true; otherwise returns
// false and leaves the table alone. When the entered time cannot be written,
// notSaved is called instead of showTable (the store keeps the time for the
// run and writes it with its next write that succeeds). Should another copy of the game fill the
// table with better times while the prompt is open, the time no longer
// qualifies and false is returned.
bool recordBestTime(SettingsStore &store, float time, const NamePrompt &askName,
                    const std::function<void()> &showTable, const std::function<void()> &notSaved = {});
