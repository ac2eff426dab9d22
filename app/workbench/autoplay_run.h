#pragma once

namespace wb {
struct AppOptions;
class Pointer;
class Renderer;
class TemplateLibrary;
class World;
}  // namespace wb

// Whether the first level can be loaded; says so on stderr when not, so a
// run without levels ends at once with the reason instead of running out of
// time.
bool AutoplayHasALevel(wb::TemplateLibrary& library);

// Plays --levels N levels from the lobby with the autoplay bot, headless at
// the fixed step or in the window at the clock's pace: one line per level, a JSON report with --report FILE,
// pictures of the lobby, each job's start and each success screen with --screenshots DIR. Returns the process
// exit code: 0 once every level is played.
int RunAutoplay(wb::World& world, wb::Renderer& renderer, wb::Pointer& pointer,
                const wb::AppOptions& options);
