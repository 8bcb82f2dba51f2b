// The best-times table from any "[Scores]" text in the settings file: sorted,
// it has five ranks in ascending order of time and the same names; a time
// offered then enters exactly when it is as good as the fifth.
#include "besttimes/besttimes.h"
#include "fuzzcheck.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A time as the table counts it: text that is no number, or none a float
// holds, is an empty rank's 999999.
double tableTime(const QString &text)
{
    const float time = static_cast<float>(toNumber(text).value_or(999999));
    return std::isfinite(time) ? time : 999999;
}

QString describe(const QList<BestTimeEntry> &table)
{
    QStringList ranks;
    for (const BestTimeEntry &entry : table)
        ranks.append(entry.name + u'=' + entry.time);
    return ranks.join(QLatin1String(" | "));
}

// The names as the store keeps them: a value is one line, so a line break
// typed inside a name is written as a blank.
QStringList sortedNames(const QList<BestTimeEntry> &table)
{
    QStringList names;
    for (const BestTimeEntry &entry : table)
        names.append(QString(entry.name).replace(u'\r', u' ').replace(u'\n', u' '));
    names.sort();
    return names;
}

void checkSorted(const QList<BestTimeEntry> &table, const char *when)
{
    check(table.size() == BestTimeRanks, when, describe(table));
    for (qsizetype i = 1; i < table.size(); ++i)
        check(tableTime(table.at(i - 1).time) <= tableTime(table.at(i).time), when, describe(table));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const SettingsFile file(dir);
    file.write("[Scores]\n" + inputBytes(data, size));
    const QString &iniPath = file.path();

    // The time offered: the input's last four bytes as a float, any float.
    float offered = 250.5f;
    if (size >= sizeof offered)
        std::memcpy(&offered, data + size - sizeof offered, sizeof offered);

    SettingsStore store(iniPath);
    ensureBestTimes(store);
    const QStringList names = sortedNames(readBestTimes(store));
    sortBestTimes(store);
    const QList<BestTimeEntry> sorted = readBestTimes(SettingsStore(iniPath));
    checkSorted(sorted, "the sorted table is complete and in order");
    check(sortedNames(sorted) == names, "sorting keeps the names", describe(sorted));

    const double limit = roundHalfEven(tableTime(sorted.last().time));
    const bool qualifies = std::isfinite(offered) && double(offered) <= limit;
    int asked = 0;
    int shown = 0;
    const bool entered = recordBestTime(
        store, offered,
        [&asked](const QString &, const QString &, const QString &) {
            ++asked;
            return QStringLiteral("Fuzz");
        },
        [&shown] { ++shown; });
    const QList<BestTimeEntry> after = readBestTimes(SettingsStore(iniPath));
    const QString offeredText = QString::number(double(offered), 'g', 9);
    check(entered == qualifies, "a time enters when it is as good as the fifth", offeredText + u' ' + describe(sorted));
    check(asked == int(qualifies) && shown == int(entered), "the name is asked once, the table shown once");
    checkSorted(after, "the table stays complete and in order");
    if (entered) {
        check(sortedNames(after).contains(QStringLiteral("Fuzz")), "the new name is in the table", describe(after));
        check(std::any_of(after.cbegin(), after.cend(),
                          [offered](const BestTimeEntry &e) {
                              // stored with seven significant digits
                              return std::fabs(tableTime(e.time) - offered) <= 1e-6 * std::fabs(offered);
                          }),
              "the new time is in the table", offeredText + u' ' + describe(after));
    } else {
        check(describe(after) == describe(sorted), "a time that does not enter changes nothing", describe(after));
    }
    return 0;
}
