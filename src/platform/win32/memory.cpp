#include "platform/memory.h"

// The Windows heap gives back freed pages on its own.
void releaseFreeMemory() {}
