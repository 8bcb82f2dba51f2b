/*
 * Runs the program under test as a child process with its own settings folder, then lets the
 * benchmark poll whether it is alive, read the trace it writes and sample its resident memory. The
 * constructor writes the INI into a fresh temporary folder and forks. The child points
 * XDG_CONFIG_HOME and TRIGOZA_TRACE into that folder and sends its output to program.log.
 * running() reaps the child and sets the pid to -1 once it exits; the destructor then skips
 * signalling and residentKb finds no /proc entry and returns -1.
 */
#include "latency/gameprocess.h"

#include "latency/xdisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

GameProcess::GameProcess(const std::string &executable, const std::string &ini, const std::string &appDir,
                         const std::map<std::string, std::string> &env)
{
    // mkdtemp replaces the XXXXXX in the buffer and creates the folder, hence the writable string.
    std::string pattern = (fs::temp_directory_path() / "trigoza-bench.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern;
    fs::create_directories(m_dir + "/config/Trigoza");
    std::ofstream(m_dir + "/config/Trigoza/Trigoza.ini") << ini;
    const std::string log = m_dir + "/program.log";

    // The child reopens stdout and stderr: whatever waits in their buffers
    // would be written twice.
    std::fflush(nullptr);
    m_startedMs = nowMs();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot fork");
    if (m_pid == 0) {
        setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
        setenv("TRIGOZA_TRACE", (m_dir + "/trace.txt").c_str(), 1);
        if (!appDir.empty())
            setenv("TRIGOZA_APPDIR", appDir.c_str(), 1);
        for (const auto &[name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        // Removed so the child does not inherit this process's Qt platform choice.
        unsetenv("QT_QPA_PLATFORM");
        // stdout truncates the log and stderr appends to it, so both streams land in one file;
        // exit code 126 marks a log that cannot be opened, 127 an exec that failed.
        if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr))
            _exit(126);
        execl(executable.c_str(), executable.c_str(), static_cast<char *>(nullptr));
        // _exit rather than exit, so the child runs none of the parent's atexit handlers.
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    // SIGTERM first, polled every 5 ms for up to 3 s, then SIGKILL and a blocking wait so the
    // child is reaped.
    if (m_pid > 0 && running()) {
        kill(m_pid, SIGTERM);
        const double deadline = nowMs() + 3000;
        while (running() && nowMs() < deadline)
            sleepMs(5);
        if (running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

bool GameProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    // WNOHANG returns at once; getting the pid back means the child has ended and is now reaped.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

std::vector<TraceEvent> GameProcess::trace() const
{
    std::vector<TraceEvent> events;
    std::ifstream in(m_dir + "/trace.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TraceEvent e;
        // Lines that do not yield a name and two numbers are skipped.
        if (fields >> e.name >> e.ms >> e.value)
            events.push_back(e);
    }
    return events;
}

long GameProcess::residentKb() const
{
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            in >> kb;
            return kb;
        }
        // Skips the rest of any line whose key is not VmRSS.
        in.ignore(4096, '\n');
    }
    return -1;
}
