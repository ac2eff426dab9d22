#include "engine/app/display_check.h"

#include <string_view>

#include <SDL.h>

namespace wb {

bool DisplayAvailable(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    const bool shown = !name.empty() && name != "offscreen" && name != "dummy";
    if (!shown) why = "no display (DISPLAY and WAYLAND_DISPLAY unset or unreachable)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

void KeepVideoDriverUntilExit() {
    // One more reference to each that is never released (SDL unloads the GL
    // library with its last window); the process's end frees it all.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
}

}  // namespace wb
