#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Writes to stderr unless told otherwise; tests add a sink
// to read what was reported.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);
    void SetEchoToStderr(bool echo) { _echo = echo; }
    LogLevel minimumEchoLevel = LogLevel::Info;

    int errorCount() const { return _errors; }

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> _sinks;
    int _nextId = 1;
    int _errors = 0;
    bool _echo = true;
};

}  // namespace wb
