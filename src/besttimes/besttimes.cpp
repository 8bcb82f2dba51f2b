/*
 * Keeps the best-times table in the store's "Scores" section. Each public operation opens a
 * ScoresTransaction so the store reads the file again under the lock, then reads or rewrites the
 * five name and score pairs and commits. recordBestTime uses two transactions. The first checks
 * the time against rank 5 and takes the suggested name. The second, in enterTime, runs after the
 * prompt with no lock held during it, checks the time again, overwrites rank 5 and sorts stably.
 * Text that toNumber rejects, or that is not finite, counts as the empty time.
 */
#include "besttimes/besttimes.h"

#include "settings/numbertext.h"
#include "besttimes/scorestransaction.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int Ranks = BestTimeRanks;
constexpr int NameLength = 25;
// The time of an empty rank, also used for any score text that cannot be read.
constexpr double EmptyTime = 999999;

const QString Section = QStringLiteral("Scores");
const QString DefaultName = QStringLiteral("Anonymous");
const QString DefaultScore = QStringLiteral("999999");

QString nameKey(int rank)
{
    return QStringLiteral("Name") + QString::number(rank);
}

QString scoreKey(int rank)
{
    return QStringLiteral("Score") + QString::number(rank);
}

// Leading and trailing blanks are accepted.
double storedNumber(const QString &text)
{
    return toNumber(text).value_or(EmptyTime);
}

float storedTime(const QString &text)
{
    // A large finite double such as 1e300 overflows to infinity as a float, so the finite check
    // maps it to the empty time as well.
    const float value = static_cast<float>(storedNumber(text));
    return std::isfinite(value) ? value : static_cast<float>(EmptyTime);
}

// The fifth time as a whole number, a half going to the even neighbour.
double timeLimit(const SettingsStore &store)
{
    // Example: a fifth score of "250.5" gives 250 and "251.5" gives 252, so against "250.5" a time
    // of 250.4 does not qualify.
    return roundHalfEven(storedNumber(store.value(Section, scoreKey(Ranks), DefaultScore)));
}

bool qualifies(const SettingsStore &store, float time)
{
    // NaN and infinite times never qualify.
    return std::isfinite(time) && static_cast<double>(time) <= timeLimit(store);
}

// The first 25 characters without trailing blanks; leading blanks stay.
QString cutName(const QString &text)
{
    qsizetype end = std::min<qsizetype>(text.size(), NameLength);
    // When the cut would split a surrogate pair, the high half is dropped too, which leaves 24
    // code units.
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate())
        --end;
    // Only spaces are stripped, not tabs or other whitespace.
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

void writeDefaults(SettingsStore &store)
{
    for (int rank = 1; rank <= Ranks; ++rank) {
        store.setValue(Section, nameKey(rank), DefaultName);
        store.setValue(Section, scoreKey(rank), DefaultScore);
    }
}

void sortRanks(SettingsStore &store)
{
    struct Rank
    {
        QString name;
        float time;
    };
    std::array<Rank, Ranks> ranks;
    for (int r = 0; r < Ranks; ++r)
        ranks[r] = {store.value(Section, nameKey(r + 1)), storedTime(store.value(Section, scoreKey(r + 1)))};
    // Equal times keep their rank order. Example: 100, 200, 300, 400, 999999 with a new 300 in
    // rank 5 becomes 100, 200, old 300, new 300, 400.
    std::stable_sort(ranks.begin(), ranks.end(), [](const Rank &a, const Rank &b) { return a.time < b.time; });
    for (int r = 0; r < Ranks; ++r) {
        store.setValue(Section, nameKey(r + 1), ranks[r].name);
        // Rewriting every score in general form replaces damaged text with the empty time's text.
        store.setValue(Section, scoreKey(r + 1), generalNumberText(ranks[r].time));
    }
}

// Judges the time again against the table as it is now: the prompt may have
// been open for long, and the new entry must not replace a rank 5 that was
// not looked at.
enum class Entered { No, Saved, NotSaved };

Entered enterTime(SettingsStore &store, float time, const QString &name)
{
    // The lock stays held through the check, the write, the sort and the commit.
    ScoresTransaction transaction(store);
    if (!qualifies(store, time))
        return Entered::No;
    // Because the limit is rounded, a time slightly worse than rank 5 can replace it. Example:
    // rank 5 is 250.3, the limit is 250, and 250.2 qualifies and overwrites it.
    store.setValue(Section, nameKey(Ranks), name);
    store.setValue(Section, scoreKey(Ranks), generalNumberText(time));
    sortRanks(store);
    // The table is already changed in the store either way; only the report differs.
    return transaction.commit() ? Entered::Saved : Entered::NotSaved;
}

} // namespace

bool bestTimesUnsaved(const SettingsStore &store)
{
    return store.keepsUnsavedIn(Section);
}

QList<BestTimeEntry> readBestTimes(const SettingsStore &store)
{
    QList<BestTimeEntry> entries;
    for (int rank = 1; rank <= Ranks; ++rank)
        entries.append({store.value(Section, nameKey(rank)), store.value(Section, scoreKey(rank))});
    return entries;
}

void ensureBestTimes(SettingsStore &store)
{
    ScoresTransaction transaction(store);
    // A table with any non-empty Score1 is left as it is, and nothing is committed.
    if (!store.value(Section, scoreKey(1)).isEmpty())
        return;
    writeDefaults(store);
    transaction.commit();
}

void resetBestTimes(SettingsStore &store)
{
    ScoresTransaction transaction(store);
    writeDefaults(store);
    transaction.commit();
}

void sortBestTimes(SettingsStore &store)
{
    ScoresTransaction transaction(store);
    sortRanks(store);
    transaction.commit();
}

QString shownName(const QString &storedName)
{
    // Only the exact stored default text is translated.
    return storedName == DefaultName ? QCoreApplication::translate("BestTimes", "Anonymous") : storedName;
}

QString proposedPlayerName(const SettingsStore &store)
{
    const QString name = cutName(store.value(Section, nameKey(Ranks), DefaultName));
    // trimmed also removes the leading blanks that cutName keeps.
    return name == DefaultName ? QString() : name.trimmed();
}

QString bestTimesTitle()
{
    return QCoreApplication::translate("BestTimes", "Best Times");
}

bool recordBestTime(SettingsStore &store, float time, const NamePrompt &askName,
                    const std::function<void()> &showTable, const std::function<void()> &notSaved)
{
    QString suggested;
    {
        // This scope closes before the prompt, so the lock is not held while the player types.
        const ScoresTransaction reading(store);
        if (!qualifies(store, time))
            return false;
        suggested = cutName(store.value(Section, nameKey(Ranks), DefaultName));
    }
    const QString answer = askName ? askName(QCoreApplication::translate("BestTimes", "Congratulations"),
                                             QCoreApplication::translate("BestTimes", "You have achived a high score! Please type your name:"),
                                             shownName(suggested))
                                   : suggested;
    // A cancelled prompt answers empty text, which is entered as an empty name.
    const Entered entered = enterTime(store, time, cutName(answer));
    if (entered == Entered::No)
        return false;
    // Either callback may be empty; it is then skipped.
    const std::function<void()> &next = entered == Entered::Saved ? showTable : notSaved;
    if (next)
        next();
    return true;
}
