#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// One line of the program's trace: "<event> <monotonic ms> <value>".
struct TraceEvent
{
    std::string name;
    double ms = 0;
    double value = 0;
};

// The real program, started with its own settings store (the given INI text
// as Trigoza/Trigoza.ini in a fresh XDG_CONFIG_HOME) and a trace file, in a
// folder of its own that goes when it ends. It is ended with SIGTERM (SIGKILL
// if it does not go) when this object goes.
class GameProcess
{
public:
    // appDir: the program folder to use instead of the executable's (empty:
    // the executable's own); env: further environment variables.
    GameProcess(const std::string &executable, const std::string &ini, const std::string &appDir = {},
                const std::map<std::string, std::string> &env = {});
    ~GameProcess();
    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // When it was started (steady clock, ms), taken just before the fork.
    double startedMs() const { return m_startedMs; }
    bool running();
    std::vector<TraceEvent> trace() const;
    // Resident memory (VmRSS) in kB; -1 when unknown.
    long residentKb() const;
    const std::string &folder() const { return m_dir; }

private:
    std::string m_dir;
    pid_t m_pid = -1;
    double m_startedMs = 0;
};
