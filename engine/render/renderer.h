#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/world.h"
#include "engine/render/caption_font.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/render_device.h"
#include "engine/render/rgba_image.h"

namespace wb {

class Camera;
class ScenePass;
namespace gl {
struct RenderGpu;
}

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;  // every draw command of the frame, overlay included
    int meshDraws = 0;  // sub-mesh draws (opaque and transparent)
    int culled = 0;     // mesh renderers outside the view
    int triangles = 0;  // of the mesh draws
    int particles = 0;
    int lines = 0;
    int texts = 0;
    int sprites = 0;
    int overlayBatches = 0;
    int meshUploads = 0;     // meshes sent to the GPU this frame
    int textureUploads = 0;  // textures sent to the GPU this frame
    int partialTextureUploads = 0;  // of those, only a changed rectangle
};

// Draws the world in the render stage: the main camera's view of every
// active MeshRenderer (opaque near to far, then transparent surfaces, lines,
// particles and 3D text far to near), lit by the first DirectionalLight and
// AmbientLight, and then the interface's 2D triangles on top.
//
// Without a device (no GL on this machine) it draws nothing and says so once
// when asked for pixels.
class Renderer final : public WorldService {
public:
    // What the interface hands over each frame: screen-space triangles in
    // pixels, origin bottom left.
    using OverlaySource = std::function<const DrawList2D&()>;

    struct Options {
        // Multisampling of the scene (0 or 1: none); lowered when the driver
        // cannot do it.
        int samples = 4;
        // Ambient light for scenes without an AmbientLight.
        Color ambientSky{0.52f, 0.56f, 0.62f, 1.0f};
        Color ambientGround{0.30f, 0.27f, 0.25f, 1.0f};
        // Background when there is no camera.
        Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    };

    explicit Renderer(std::unique_ptr<RenderDevice> device);
    Renderer(std::unique_ptr<RenderDevice> device, Options options);
    ~Renderer() override;

    bool canDraw() const;
    RenderDevice* device() const { return _device.get(); }
    // Pixels of the screen; zero without a device.
    glm::ivec2 screenSize() const;
    Options& options() { return _options; }

    void OnRenderStage(World& world) override;
    // Draws one frame now (the render stage calls this).
    void RenderFrame(World& world);
    // Waits until the GPU has finished the frame (benchmarks).
    void Finish();

    // ---- overlay ----
    // Sources are drawn in ascending order, then in the order added.
    int AddOverlaySource(OverlaySource source, int order = 0);
    void RemoveOverlaySource(int id);
    // The one source of the interface (replaces the previous one set so).
    void SetOverlaySource(OverlaySource source);

    // ---- pixels and screenshots ----
    // The last frame, row 0 at the bottom; empty before the first frame or
    // without a device.
    RgbaImage ReadPixels();
    // Writes the next drawn frame to file as a PNG.
    void RequestScreenshot(std::filesystem::path file);
    // Writes the next drawn frame to "<folder>/<name>.png". The name is
    // reduced to letters, digits, '-', '_' and '.' so a request cannot reach
    // outside the folder; false when no folder is set or nothing is left.
    bool RequestNamedScreenshot(std::string_view name);
    // The folder for named screenshots, and, with everyFrames > 0, one
    // "frame_NNNNNN.png" every that many frames.
    void SetScreenshotFolder(std::filesystem::path folder, int everyFrames = 0);
    const std::filesystem::path& screenshotFolder() const { return _screenshotFolder; }
    // Files written so far, in order.
    const std::vector<std::filesystem::path>& writtenScreenshots() const { return _written; }

    // ---- text ----
    // The font of 3D text that names none (the built-in bitmap font by default).
    void SetDefaultCaptionFont(std::shared_ptr<const CaptionFont> font) { _defaultFont = std::move(font); }
    const std::shared_ptr<const CaptionFont>& defaultCaptionFont() const { return _defaultFont; }

    const RenderStats& lastFrameStats() const { return _stats; }
    std::int64_t framesDrawn() const { return _framesDrawn; }

private:
    struct Overlay {
        int id;
        int order;
        OverlaySource source;
    };

    void HandleScreenshots(World& world);
    void WriteScreenshot(World& world, const RgbaImage& image, const std::filesystem::path& file);

    std::unique_ptr<RenderDevice> _device;
    Options _options;
    std::unique_ptr<gl::RenderGpu> _gpu;
    std::unique_ptr<ScenePass> _scene;
    RenderStats _stats;
    std::int64_t _framesDrawn = 0;

    std::vector<Overlay> _overlays;
    int _nextOverlayId = 1;
    int _interfaceOverlayId = 0;

    std::vector<std::filesystem::path> _pendingShots;
    std::filesystem::path _screenshotFolder;
    int _screenshotEvery = 0;
    std::vector<std::filesystem::path> _written;
    bool _toldNoGl = false;

    std::shared_ptr<const CaptionFont> _defaultFont;
};

// A name safe to use as a file name inside a folder: letters, digits, '-',
// '_' and '.', no leading dots; empty when nothing is left.
std::string SafeFileName(std::string_view name);

}  // namespace wb
