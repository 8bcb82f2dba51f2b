/*
 * Reads TRIGOZA_SEED as an unsigned number; anything unparsable gives no fixed seed.
 */
#include "platform/random.h"

#include <QString>

std::optional<quint32> SystemSeeds::fromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("TRIGOZA_SEED").trimmed().toUInt(&ok);
    return ok ? std::optional<quint32>(seed) : std::nullopt;
}
