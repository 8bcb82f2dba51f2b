#pragma once

// Gives the system back the heap that start-up used and freed: the C library
// keeps freed memory for later allocations, and a game that waits in the
// background most of the day should not hold on to it. Cheap; call it once
// things have settled.
void releaseFreeMemory();
