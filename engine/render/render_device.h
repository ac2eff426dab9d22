#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace wb {

enum class GlApi {
    Desktop,  // OpenGL 3.3 core
    Es,       // OpenGL ES 3.0
};

struct RenderDeviceOptions {
    int width = 720;
    int height = 1480;
    std::string title = "Workbench";
    // No window on any display: SDL's offscreen driver over EGL (Mesa's
    // software rasteriser on machines without a GPU).
    bool offscreen = false;
    bool resizable = true;
    bool vsync = true;
    GlApi api = GlApi::Desktop;
    // Try the other API when the requested one cannot be had.
    bool allowFallback = true;
};

// A window (or an offscreen surface) with its OpenGL context. Everything
// that talks to SDL's video side lives behind this class.
class RenderDevice {
public:
    // nullptr and the reason when no context can be made.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options, std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Pixels of the drawable surface.
    glm::ivec2 drawableSize() const;
    // Window coordinates (mouse events); differs from pixels on high-DPI screens.
    glm::ivec2 windowSize() const;
    bool offscreen() const { return _offscreen; }
    GlApi api() const { return _api; }
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe (...)".
    const std::string& description() const { return _description; }
    std::uint32_t windowId() const;

    void MakeCurrent();
    // Shows the default framebuffer's contents.
    void Present();

private:
    struct Native;
    explicit RenderDevice(std::unique_ptr<Native> native);

    std::unique_ptr<Native> _native;
    bool _offscreen = false;
    GlApi _api = GlApi::Desktop;
    std::string _description;
};

// Whether an EGL library can be loaded at all; a machine without one cannot
// draw headless, which tests report as a skip rather than a failure.
bool EglLibraryPresent();

}  // namespace wb
