/*
 * Builds the CSV text of the history: the header, then one line per record with its fields joined
 * by commas. Only the difficulty goes through field(); the other fields are dates, keys, numbers
 * or true/false and are written as they are.
 */
#include "history/historycsv.h"

namespace {

QString numberText(const std::optional<double> &value)
{
    // With 'f' and FloatingPointShortest, 1234.5 is written as "1234.5", with no exponent; a
    // missing value gives an empty field.
    return value ? QString::number(*value, 'f', QLocale::FloatingPointShortest) : QString();
}

// Quotes a field that holds a separator, a quote or a line break.
QString field(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Quotes are doubled inside the quoted field: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString historyCsv(const QList<FightRecord> &records)
{
    QString csv = QStringLiteral("started_at,outcome,time_ms,measured_ms,bullets_used,difficulty,timed\n");
    for (const FightRecord &record : records) {
        const bool won = record.outcome == FightRecord::Outcome::Won;
        const QStringList fields{
            record.startedAt.toUTC().toString(Qt::ISODateWithMs),
            outcomeKey(record.outcome),
            won ? numberText(record.shownMs) : QString(),
            won ? numberText(record.measuredMs) : QString(),
            QString::number(record.bulletsUsed),
            field(record.difficulty),
            record.timed ? QStringLiteral("true") : QStringLiteral("false"),
        };
        csv += fields.join(u',') + u'\n';
    }
    return csv;
}
