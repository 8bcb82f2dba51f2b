#pragma once

#include <sys/types.h>

// How often the threads of process pid have given up the processor to wait
// (voluntary context switches, summed over /proc/<pid>/task/*/status): each
// is a sleep that something later woke. -1 when the process is gone.
long voluntarySwitches(pid_t pid);
