#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/pointer_recording.h"

namespace wb {
struct AppOptions;
class Pointer;
class Renderer;
class TemplateLibrary;
class World;
}  // namespace wb

// Reads --replay's file and makes the options start the run as it was
// recorded (seed, screen, scene, level, the bot's settings). Says why on
// stderr and returns nullopt for a file that is missing, damaged or from
// another game version.
std::optional<wb::PointerRecording> LoadReplay(wb::AppOptions& options, std::string_view gameVersion);

// A recorded run needs a known seed: the one given, or one from the clock.
// False, said on stderr, when --record's file cannot be written: better
// known before the run than after it.
bool PrepareRecording(wb::AppOptions& options);

// Whether --level names a level template there is; says which there are on
// stderr when not.
bool LevelChoiceExists(wb::TemplateLibrary& library, int level);

// For recorded and replayed runs: the dates in the saves count from `start`
// by the game's own time, so a replay writes the same bytes.
void UseRunClock(wb::World& world, std::chrono::system_clock::time_point start);

// Everything a recording keeps about how the run began.
wb::PointerRecording RecordingHeader(const wb::AppOptions& options, const wb::Pointer& pointer,
                                     std::string_view gameVersion,
                                     std::chrono::system_clock::time_point start);

// Plays the recording's frames, headless or in the window. A recording of
// the bot gets the bot's level lines and --report again, from a bot that
// only watches. Returns the exit code: 0 once every frame is played or the
// window was closed.
int RunReplay(wb::World& world, wb::Renderer& renderer, wb::Pointer& pointer,
              const wb::PointerRecording& recording, const wb::AppOptions& options);
