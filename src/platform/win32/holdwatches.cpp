#include "platform/holdwatch.h"

// Windows tells its lock and its presentation mode in ways not watched yet:
// Timed Fight is never held there.
std::vector<std::unique_ptr<HoldWatch>> createHoldWatches(DesktopFamily family)
{
    Q_UNUSED(family);
    return {};
}
