/*
 * Sums the voluntary context switch counts of each thread of a process, read from every thread's
 * status file under /proc.
 */
#include "latency/wakeups.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

long threadSwitches(const std::filesystem::path &status)
{
    std::ifstream in(status);
    std::string key;
    while (in >> key) {
        if (key == "voluntary_ctxt_switches:") {
            long count = 0;
            in >> count;
            return count;
        }
        in.ignore(4096, '\n');
    }
    return 0; // the thread ended while it was read
}

} // namespace

long voluntarySwitches(pid_t pid)
{
    std::error_code error;
    // The error_code overload reports a vanished process instead of throwing.
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error)
        return -1;
    long sum = 0;
    for (const auto &task : tasks)
        sum += threadSwitches(task.path() / "status");
    return sum;
}
