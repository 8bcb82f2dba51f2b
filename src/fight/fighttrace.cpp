/*
 * Writes trace lines to the file named by TRIGOZA_TRACE, opened unbuffered in append mode so each
 * line reaches the file as it is written; if the file cannot be opened, record and note do
 * nothing.
 */
#include "fight/fighttrace.h"

std::unique_ptr<FightTrace> FightTrace::fromEnvironment()
{
    const QString path = qEnvironmentVariable("TRIGOZA_TRACE");
    if (path.isEmpty())
        return nullptr;
    return std::make_unique<FightTrace>(path);
}

FightTrace::FightTrace(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        qWarning("Trigoza: cannot write the trace file %s", qPrintable(path));
}

void FightTrace::note(const char *event, double monotonicMs, const QString &text)
{
    if (!m_file.isOpen())
        return;
    QString value = text;
    // Spaces become '_' so each line keeps three space-separated fields.
    value.replace(u' ', u'_');
    m_file.write(QByteArray(event) + ' ' + QByteArray::number(monotonicMs, 'f', 3) + ' ' + value.toUtf8() + '\n');
}

void FightTrace::record(const char *event, double monotonicMs, double value)
{
    if (!m_file.isOpen())
        return;
    const QByteArray line = QByteArray(event) + ' ' + QByteArray::number(monotonicMs, 'f', 3) + ' '
                            + QByteArray::number(value, 'f', 3) + '\n';
    m_file.write(line);
}
