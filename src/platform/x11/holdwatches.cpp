#include "platform/holdwatch.h"

std::vector<std::unique_ptr<HoldWatch>> createHoldWatches(DesktopFamily family)
{
    Q_UNUSED(family);
    return {};
}
