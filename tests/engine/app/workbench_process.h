#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace wb::test {

// The real executable as a child process, its stdout and stderr merged into
// one pipe, so a test can wait for a line, send a signal and read what the
// game said.
class WorkbenchProcess {
public:
    // `environment` holds "NAME=value" settings for the child (after the defaults).
    explicit WorkbenchProcess(std::vector<std::string> arguments,
                              std::vector<std::string> unsetEnvironment = {},
                              std::vector<std::string> environment = {}) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            // The child's leak check would report the GL driver's own bookkeeping.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            for (const std::string& name : unsetEnvironment) ::unsetenv(name.c_str());
            for (std::string& setting : environment) ::putenv(setting.data());
            std::vector<char*> argv;
            std::string exe = WB_WORKBENCH_EXE;
            argv.push_back(exe.data());
            for (std::string& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        _out = fds[0];
    }
    ~WorkbenchProcess() {
        if (_pid > 0 && !_waited) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) ::close(_out);
    }
    WorkbenchProcess(const WorkbenchProcess&) = delete;
    WorkbenchProcess& operator=(const WorkbenchProcess&) = delete;

    // Reads until `text` has appeared (true) or the output ends (false).
    bool WaitFor(const std::string& text) {
        while (_output.find(text) == std::string::npos) {
            if (!_ReadSome()) return false;
        }
        return true;
    }
    void Signal(int signal) const { ::kill(_pid, signal); }
    // Reads everything and returns the exit code (128 + signal when killed).
    int Wait() {
        while (_ReadSome()) {
        }
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _waited = true;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    const std::string& output() const { return _output; }

private:
    bool _ReadSome() {
        char buffer[4096];
        const ssize_t n = ::read(_out, buffer, sizeof buffer);
        if (n <= 0) return false;
        _output.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    bool _waited = false;
    std::string _output;
};

}  // namespace wb::test
