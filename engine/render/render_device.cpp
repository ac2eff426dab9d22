/*
 * Opens an SDL window, visible or hidden, and gives it an OpenGL context. Create starts SDL video,
 * tries the requested API and, if allowed, the other one, and collects the reasons for failures
 * along the way. The SDL handles belong to Native, whose destructor undoes whatever was set up, so
 * Create can return early at any point after making it. The other methods rely on Create having
 * finished, since a device exists only with both a window and a context.
 */
#include "engine/render/render_device.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define WB_HAS_DLFCN 1
#endif

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <initializer_list>

namespace wb {

// Made only after SDL_InitSubSystem has succeeded, so its destructor's quit matches exactly one
// init. Either handle may still be null when Create gives up early.
struct RenderDevice::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Native() {
        // Teardown runs in reverse order of creation: the context goes before its window, and the
        // video subsystem last.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The reset drops what an earlier attempt with the other API left behind.
void SetContextAttributes(GlApi api) {
    SDL_GL_ResetAttributes();
    if (api == GlApi::Desktop) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own framebuffer and copies colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

const char* Text(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null on failure, and building a std::string from null is undefined.
    return s ? s : "?";
}

}  // namespace

RenderDevice::RenderDevice(std::unique_ptr<Native> native) : _native(std::move(native)) {}

// Defined here because unique_ptr needs the complete Native type to delete it, and the header only
// declares it.
RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options, std::string& error) {
    if (options.offscreen) {
        // Overrides SDL_VIDEODRIVER from the environment: headless means no display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The driver is chosen during init, so the override is lifted straight afterwards, on failure
    // too, and does not force later video inits offscreen.
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initResult != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    auto native = std::make_unique<Native>();

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;

    // The requested API comes first: asking for Es gives Es, then Desktop, and without
    // allowFallback only the first is tried.
    GlApi apis[2] = {options.api, options.api == GlApi::Desktop ? GlApi::Es : GlApi::Desktop};
    const int tries = options.allowFallback ? 2 : 1;
    std::string reasons;
    GlApi chosen = options.api;
    for (int i = 0; i < tries && !native->context; ++i) {
        SetContextAttributes(apis[i]);
        // A window left from a failed context was created with the other API's attributes, so it
        // is replaced rather than reused.
        if (native->window) {
            SDL_DestroyWindow(native->window);
            native->window = nullptr;
        }
        native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!native->window) {
            reasons += std::string(reasons.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        native->context = SDL_GL_CreateContext(native->window);
        if (!native->context) {
            reasons += std::string(reasons.empty() ? "" : "; ") +
                       (apis[i] == GlApi::Desktop ? "OpenGL 3.3: " : "OpenGL ES 3.0: ") + SDL_GetError();
            continue;
        }
        chosen = apis[i];
    }
    if (!native->context) {
        error = reasons.empty() ? "no OpenGL context" : reasons;
        return nullptr;
    }
    // The swap interval and the glGetString calls below act on the current context, so this has to
    // come first.
    SDL_GL_MakeCurrent(native->window, native->context);
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);

    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<RenderDevice> device(new RenderDevice(std::move(native)));
    device->_offscreen = options.offscreen;
    device->_api = chosen;
    device->_description = std::string(Text(GL_VERSION)) + " on " + Text(GL_RENDERER);
    return device;
}

glm::ivec2 RenderDevice::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_native->window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_native->window, &w, &h);
    return {w, h};
}

glm::ivec2 RenderDevice::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_native->window, &w, &h);
    return {w, h};
}

std::uint32_t RenderDevice::windowId() const {
    return SDL_GetWindowID(_native->window);
}

void RenderDevice::MakeCurrent() {
    SDL_GL_MakeCurrent(_native->window, _native->context);
}

void RenderDevice::Present() {
    SDL_GL_SwapWindow(_native->window);
}

// Probes by opening the library and closing it again. True means only that it loads; creating a
// context can still fail. The versioned name is tried first because the plain one often comes only
// with development packages.
bool EglLibraryPresent() {
#ifdef WB_HAS_DLFCN
    for (const char* name : {"libEGL.so.1", "libEGL.so"}) {
        if (void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL)) {
            dlclose(handle);
            return true;
        }
    }
    return false;
#else
    return true;  // no way to ask: let context creation decide
#endif
}

}  // namespace wb
