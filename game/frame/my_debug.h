#pragma once

#include <string_view>

namespace wb {

class Log;

// Debug text behind a fixed prefix, at the level of each function's name.
// Writes to the bound world's log, or to stderr when no world is bound.
struct MyDebug {
    static constexpr std::string_view Prefix = "[ MYDEBUG ] ";

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace wb
