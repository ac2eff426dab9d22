/*
 * Joins the fixed prefix and the caller's text into one string, which also gives stderr the
 * null-terminated text that printf needs. The public functions differ only in the level they pass
 * on, and the stderr route drops that level.
 */
#include "game/frame/my_debug.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/frame/game_environment.h"

namespace wb {
namespace {

void Write(LogLevel level, std::string_view text) {
    std::string line(MyDebug::Prefix);
    line += text;
    if (World* world = GameEnvironment::CurrentWorld()) {
        world->log().Write(level, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void MyDebug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void MyDebug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void MyDebug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

}  // namespace wb
