/*
 * Counts errors, echoes messages to stderr and passes them to registered sinks. The echo switch
 * and minimum level limit only stderr; sinks receive every message.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace wb {

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++_errors;
    if (_echo && level >= minimumEchoLevel) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // A string_view need not end in a null, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    for (const Entry& e : _sinks) e.sink(level, text);
}

int Log::AddSink(Sink sink) {
    _sinks.push_back({_nextId, std::move(sink)});
    return _nextId++;
}

void Log::RemoveSink(int id) {
    std::erase_if(_sinks, [id](const Entry& e) { return e.id == id; });
}

}  // namespace wb
