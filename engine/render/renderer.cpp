/*
 * Runs a whole frame, from making the context current to presenting the picture. RenderFrame
 * creates the GPU state on its first use, draws the scene and then the overlays into an off-screen
 * target, resolves it, serves screenshots and finally copies it to the window. Overlay and
 * screenshot requests only change lists that the next frame reads. A null _device means no drawing
 * at all, while a null _gpu with a device means that no frame has got as far as creating it.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <epoxy/gl.h>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/render_gpu.h"
#include "engine/render/scene_pass.h"

namespace wb {

namespace {
// Number of frames between two clean-ups of the mesh and texture caches.
constexpr int kCollectEveryFrames = 60;
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderDevice> device) : Renderer(std::move(device), Options{}) {}

Renderer::Renderer(std::unique_ptr<RenderDevice> device, Options options)
    : _device(std::move(device)),
      _options(options),
      _scene(std::make_unique<ScenePass>()),
      _defaultFont(BitmapCaptionFont::Shared()) {}

Renderer::~Renderer() {
    // GL objects go while their context is still current.
    if (_device) _device->MakeCurrent();
    _gpu.reset();
}

bool Renderer::canDraw() const {
    return _device != nullptr;
}

glm::ivec2 Renderer::screenSize() const {
    return _device ? _device->drawableSize() : glm::ivec2(0);
}

void Renderer::OnRenderStage(World& world) {
    RenderFrame(world);
}

int Renderer::AddOverlaySource(OverlaySource source, int order) {
    // Ids start at 1, which leaves 0 free to mean "no interface source" in SetOverlaySource.
    const int id = _nextOverlayId++;
    _overlays.push_back({id, order, std::move(source)});
    // The new entry is last before the sort, and a stable sort keeps it behind equals: adding
    // order 0 to orders 0 and 5 puts it between them.
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlaySource(int id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

// An empty function just removes the previous source.
void Renderer::SetOverlaySource(OverlaySource source) {
    if (_interfaceOverlayId) RemoveOverlaySource(_interfaceOverlayId);
    _interfaceOverlayId = source ? AddOverlaySource(std::move(source)) : 0;
}

void Renderer::RequestScreenshot(std::filesystem::path file) {
    _pendingShots.push_back(std::move(file));
}

bool Renderer::RequestNamedScreenshot(std::string_view name) {
    const std::string safe = SafeFileName(name);
    if (_screenshotFolder.empty() || safe.empty()) return false;
    std::string file = safe;
    // The length test comes first because size() - 4 would wrap around for a shorter name and
    // substr would throw. "shot" becomes "shot.png", while "shot.png" is left as it is.
    if (file.size() < 4 || file.substr(file.size() - 4) != ".png") file += ".png";
    RequestScreenshot(_screenshotFolder / file);
    return true;
}

void Renderer::SetScreenshotFolder(std::filesystem::path folder, int everyFrames) {
    _screenshotFolder = std::move(folder);
    _screenshotEvery = std::max(0, everyFrames);
}

std::string SafeFileName(std::string_view name) {
    std::string out;
    // Separators are dropped and then the leading dots go, so "../a/b" first becomes "..ab" and
    // ends as "ab".
    for (char c : name) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.') out.push_back(c);
    }
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    return out;
}

void Renderer::Finish() {
    if (_device && _gpu) glFinish();
}

RgbaImage Renderer::ReadPixels() {
    RgbaImage image;
    if (!_device || !_gpu || !_gpu->drewFrame) return image;
    _device->MakeCurrent();
    image.width = _gpu->size.x;
    image.height = _gpu->size.y;
    // Widening the first factor makes the whole product size_t, so large images do not overflow
    // int.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _gpu->readFramebuffer());
    // Rows must be packed without gaps to fit the buffer. With an alignment of 8, a row 3 pixels
    // wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void Renderer::WriteScreenshot(World& world, const RgbaImage& image, const std::filesystem::path& file) {
    std::string error;
    if (WritePng(file, image, &error)) {
        _written.push_back(file);
        world.log().Info("screenshot: " + file.string());
    } else {
        world.log().Error("screenshot failed: " + error);
    }
}

// Called on every way out of RenderFrame, also without GL, so that requests are answered or
// dropped and never pile up.
void Renderer::HandleScreenshots(World& world) {
    const std::int64_t frame = world.time().frameCount;
    // Frame 0 is excluded because 0 is divisible by everything. With an interval of 100 the first
    // file is "frame_000100.png".
    if (_screenshotEvery > 0 && !_screenshotFolder.empty() && frame > 0 && frame % _screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
        _pendingShots.push_back(_screenshotFolder / name);
    }
    if (_pendingShots.empty()) return;
    if (!_device || !_gpu) {
        if (!_toldNoGl) world.log().Warning("no OpenGL here: screenshots are not written");
        _toldNoGl = true;
        _pendingShots.clear();
        return;
    }
    // One readback serves all waiting files, so they show the same frame.
    RgbaImage image = ReadPixels();
    // Screenshots are opaque whatever the overlay did to alpha.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    for (const auto& file : _pendingShots) WriteScreenshot(world, image, file);
    _pendingShots.clear();
}

void Renderer::RenderFrame(World& world) {
    _stats = {};
    if (!_device) {
        HandleScreenshots(world);
        return;
    }
    _device->MakeCurrent();
    if (!_gpu) {
        std::string error;
        _gpu = gl::RenderGpu::Create(_device->api(), error);
        if (!_gpu) {
            world.log().Error("renderer: " + error + "; drawing stops");
            // Without the device, later frames take the early exit above, so the failed build is
            // neither retried nor logged again.
            _device.reset();
            HandleScreenshots(world);
            return;
        }
    }
    gl::RenderGpu& g = *_gpu;
    ++g.frame;
    // Zeroed before any drawing, because the caches' counts are copied into the statistics at the
    // end of the frame.
    g.meshes.uploadsThisFrame = 0;
    g.textures.uploadsThisFrame = 0;
    g.textures.partialUploadsThisFrame = 0;

    // The same lower limit as in EnsureTargets, so the viewport and the targets agree for a window
    // without area.
    const glm::ivec2 size = glm::max(_device->drawableSize(), glm::ivec2(1));
    // Cameras size their view from the pointer's screen.
    if (auto* pointer = world.GetService<Pointer>()) {
        if (pointer->screenSize() != vec2(size)) pointer->SetScreenSize(vec2(size));
    }
    g.EnsureTargets(size, _options.samples);

    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo.id());
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor test and the write masks, so whatever an earlier pass left set
    // would limit what gets cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Camera* camera = Camera::main(world);
    const Color bg = camera ? camera->backgroundColor() : _options.clearColor;
    // Alpha is fixed at 1 whatever the background colour says.
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const ScenePass::Defaults defaults{_options.ambientSky, _options.ambientGround, _defaultFont.get()};
        _scene->Draw(world, *camera, g, defaults, _stats);
    }
    // Sources may add or remove sources while they build; walk a copy.
    const std::vector<Overlay> overlays = _overlays;
    for (const Overlay& o : overlays)
        if (o.source) DrawOverlayList(o.source(), size, g, _stats);

    // Has to follow the overlays, or they would be missing from the readable copy. drewFrame must
    // be set before HandleScreenshots, since ReadPixels returns nothing while it is false.
    g.Resolve();
    g.drewFrame = true;
    ++_framesDrawn;
    _stats.meshUploads = g.meshes.uploadsThisFrame;
    _stats.textureUploads = g.textures.uploadsThisFrame;
    _stats.partialTextureUploads = g.textures.partialUploadsThisFrame;
    HandleScreenshots(world);

    if (!_device->offscreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.readFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        _device->Present();
    }
    // The target stays allocated; only the binding returns to the default framebuffer, also for
    // off-screen devices.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    if (g.frame % kCollectEveryFrames == 0) {
        g.meshes.Collect();
        g.textures.Collect(g.frame);
    }
}

}  // namespace wb
