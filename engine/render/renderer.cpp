#include "engine/render/renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <epoxy/gl.h>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/render/effect_geometry.h"
#include "engine/render/gl_objects.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/shader_sources.h"
#include "engine/render/text_mesh_3d.h"

namespace wb {

namespace {

constexpr GLuint kTextureUnitMain = 0;
constexpr GLuint kTextureUnitOverlay = 1;
constexpr int kCollectEveryFrames = 60;

struct Plane {
    vec3 normal;
    float d;
};

// The six planes of the view volume from a view-projection matrix; a point
// is inside when it is on the positive side of every one.
std::array<Plane, 6> FrustumPlanes(const mat4& m) {
    auto row = [&](int r) { return vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 6; ++i) planes[i] = {vec3(raw[i]), raw[i].w};
    return planes;
}

bool BoxVisible(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        const vec3 far(p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
                       p.normal.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(p.normal, far) + p.d < 0.0f) return false;
    }
    return true;
}

void SetColorUniform(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgbUniform(GLint location, const Color& c, float scale) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

template <class T>
T* FirstActive(World& world) {
    for (T* c : world.FindComponents<T>())
        if (c->isActiveAndEnabled() && !c->isDestroying()) return c;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// GPU side: programs, caches, targets.
// ---------------------------------------------------------------------------
struct Renderer::Gpu {
    struct LitUniforms {
        GLint model, viewProjection, normalMatrix, color, texture, overlay, toLight, lightColor, wrap, sky,
            ground, unlit;
    };
    struct ColorUniforms {
        GLint viewProjection, texture;
    };
    struct MeshItem {
        const gl::MeshCache::Entry* gpu;
        int subMesh;
        const Material* material;
        mat4 model;
        float depth;
    };
    struct EffectRange {
        std::uint32_t first;
        std::uint32_t count;
        const Texture* texture;  // nullptr: the built-in one below
        GLuint builtin;
        bool additive;
        float depth;
    };
    struct Sorted {
        float depth;
        bool mesh;
        std::size_t index;
    };

    GlApi api;
    gl::Program lit, color;
    LitUniforms litU{};
    ColorUniforms colorU{};
    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::TextureName white, clear, disc;

    // Scene target (multisampled when samples > 0) and its resolved copy.
    glm::ivec2 size{0, 0};
    int samples = 0;
    gl::Framebuffer sceneFbo, resolveFbo;
    gl::Renderbuffer sceneColor, sceneDepth, resolveColor;
    bool drewFrame = false;

    gl::VertexArray effectVao, overlayVao;
    gl::Buffer effectVbo, overlayVbo, overlayEbo;

    std::vector<MeshItem> opaque, transparent;
    std::vector<EffectVertex> effectVertices;
    std::vector<EffectRange> effectRanges;
    std::vector<Sorted> sorted;
    std::int64_t frame = 0;

    static std::unique_ptr<Gpu> Create(GlApi api, int wantedSamples, std::string& error);
    void EnsureTargets(glm::ivec2 wanted, int wantedSamples);
    GLuint TextureOf(const Texture* t, GLuint fallback) { return t ? textures.Get(*t, frame) : fallback; }
    GLuint readFramebuffer() const { return samples > 0 ? resolveFbo.id() : sceneFbo.id(); }
};

std::unique_ptr<Renderer::Gpu> Renderer::Gpu::Create(GlApi api, int wantedSamples, std::string& error) {
    auto g = std::make_unique<Gpu>();
    g->api = api;
    g->lit = gl::Program::Build(api, shaders::kLitVertex, shaders::kLitFragment, error);
    if (!g->lit) return nullptr;
    g->color = gl::Program::Build(api, shaders::kColorVertex, shaders::kColorFragment, error);
    if (!g->color) return nullptr;
    gl::Program& l = g->lit;
    g->litU = {l.Uniform("uModel"),    l.Uniform("uViewProjection"), l.Uniform("uNormalMatrix"),
               l.Uniform("uColor"),    l.Uniform("uTexture"),        l.Uniform("uOverlay"),
               l.Uniform("uToLight"),  l.Uniform("uLightColor"),     l.Uniform("uWrap"),
               l.Uniform("uSkyColor"), l.Uniform("uGroundColor"),    l.Uniform("uUnlit")};
    g->colorU = {g->color.Uniform("uViewProjection"), g->color.Uniform("uTexture")};
    l.Use();
    glUniform1i(g->litU.texture, kTextureUnitMain);
    glUniform1i(g->litU.overlay, kTextureUnitOverlay);
    g->color.Use();
    glUniform1i(g->colorU.texture, kTextureUnitMain);

    const std::uint8_t white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    g->white = gl::MakeTexture(1, 1, white, false);
    g->clear = gl::MakeTexture(1, 1, clear, false);
    // A soft round spot for particles without a texture.
    constexpr int kDisc = 64;
    std::vector<std::uint8_t> disc(kDisc * kDisc * 4);
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            const float dx = (x + 0.5f) / kDisc * 2.0f - 1.0f, dy = (y + 0.5f) / kDisc * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
            std::uint8_t* p = &disc[static_cast<std::size_t>(y * kDisc + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
    }
    g->disc = gl::MakeTexture(kDisc, kDisc, disc.data(), true);

    g->effectVao = gl::NewVertexArray();
    g->effectVbo = gl::NewBuffer();
    glBindVertexArray(g->effectVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g->effectVbo.id());
    const auto es = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, es,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, es,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, es,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));

    g->overlayVao = gl::NewVertexArray();
    g->overlayVbo = gl::NewBuffer();
    g->overlayEbo = gl::NewBuffer();
    glBindVertexArray(g->overlayVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g->overlayVbo.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->overlayEbo.id());
    const auto os = static_cast<GLsizei>(sizeof(Vertex2D));
    // A 2D position fills z with 0, so the same program draws it.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, os,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, os,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    g->samples = std::max(0, wantedSamples);
    return g;
}

void Renderer::Gpu::EnsureTargets(glm::ivec2 wanted, int wantedSamples) {
    wanted = glm::max(wanted, glm::ivec2(1));
    if (sceneFbo && wanted == size) return;
    size = wanted;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int s = std::min(wantedSamples > 1 ? wantedSamples : 0, static_cast<int>(maxSamples));
    if (s == 1) s = 0;
    for (;;) {
        sceneFbo = gl::NewFramebuffer();
        sceneColor = gl::NewRenderbuffer();
        sceneDepth = gl::NewRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth.id());
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete || s == 0) break;
        s = s > 2 ? s / 2 : 0;  // the driver refused: fewer samples
    }
    samples = s;
    resolveFbo.reset();
    resolveColor.reset();
    if (samples > 0) {
        resolveFbo = gl::NewFramebuffer();
        resolveColor = gl::NewRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor.id());
    }
    drewFrame = false;
}

// ---------------------------------------------------------------------------
// Renderer
// ---------------------------------------------------------------------------
Renderer::Renderer(std::unique_ptr<RenderDevice> device) : Renderer(std::move(device), Options{}) {}

Renderer::Renderer(std::unique_ptr<RenderDevice> device, Options options)
    : _device(std::move(device)), _options(options), _defaultFont(BitmapCaptionFont::Shared()) {}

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
    const int id = _nextOverlayId++;
    _overlays.push_back({id, order, std::move(source)});
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlaySource(int id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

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
    for (char c : name) {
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
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _gpu->readFramebuffer());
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

void Renderer::HandleScreenshots(World& world) {
    const std::int64_t frame = world.time().frameCount;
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
        _gpu = Gpu::Create(_device->api(), _options.samples, error);
        if (!_gpu) {
            world.log().Error("renderer: " + error + "; drawing stops");
            _device.reset();
            HandleScreenshots(world);
            return;
        }
    }
    Gpu& g = *_gpu;
    ++g.frame;
    g.meshes.uploadsThisFrame = 0;
    g.textures.uploadsThisFrame = 0;

    const glm::ivec2 size = glm::max(_device->drawableSize(), glm::ivec2(1));
    // Cameras size their view from the pointer's screen.
    if (auto* pointer = world.GetService<Pointer>()) {
        if (pointer->screenSize() != vec2(size)) pointer->SetScreenSize(vec2(size));
    }
    g.EnsureTargets(size, _options.samples);

    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo.id());
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    Camera* camera = Camera::main(world);
    const Color bg = camera ? camera->backgroundColor() : _options.clearColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // ---- scene ----
    if (camera) {
        const mat4 view = camera->viewMatrix();
        const mat4 viewProjection = camera->projectionMatrix() * view;
        const auto planes = FrustumPlanes(viewProjection);
        const Transform& ct = camera->transform();
        ViewBasis basis;
        basis.position = ct.position();
        basis.right = ct.right();
        basis.up = ct.up();
        basis.forward = ct.forward();
        basis.orthographic = camera->orthographic();
        const std::uint32_t mask = camera->cullingMask();
        const bool mirroredView = glm::determinant(glm::mat3(view)) < 0.0f;
        auto depthOf = [&](const vec3& p) { return glm::dot(p - basis.position, basis.forward); };
        auto layerShown = [&](const GameObject& o) {
            const int layer = o.layer();
            return layer < 0 || layer > 31 || ((mask >> layer) & 1u) != 0;
        };

        // Collect the mesh draws.
        g.opaque.clear();
        g.transparent.clear();
        for (MeshRenderer* r : world.FindComponents<MeshRenderer>()) {
            if (!r->enabled() || r->isDestroying() || !layerShown(r->gameObject())) continue;
            const auto* filter = r->gameObject().GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh()) continue;
            const std::shared_ptr<const Mesh> mesh = filter->sharedMesh();
            if (mesh->VertexCount() == 0 || mesh->SubMeshCount() == 0) continue;
            const mat4 model = r->transform().localToWorldMatrix();
            const Bounds bounds = TransformBounds(mesh->GetBounds(), model);
            if (!BoxVisible(planes, bounds)) {
                ++_stats.culled;
                continue;
            }
            const gl::MeshCache::Entry* gpu = g.meshes.Get(mesh);
            const float depth = depthOf(bounds.Center());
            const auto& materials = r->sharedMaterials();
            for (std::size_t i = 0; i < materials.size(); ++i) {
                const Material* m = materials[i].get();
                if (!m) continue;
                const int sub = std::min(static_cast<int>(i), static_cast<int>(gpu->subMeshes.size()) - 1);
                if (gpu->subMeshes[static_cast<std::size_t>(sub)].indexCount == 0) continue;
                (m->transparent ? g.transparent : g.opaque).push_back({gpu, sub, m, model, depth});
            }
        }
        std::sort(g.opaque.begin(), g.opaque.end(),
                  [](const Gpu::MeshItem& a, const Gpu::MeshItem& b) { return a.depth < b.depth; });

        // Camera-facing geometry.
        g.effectVertices.clear();
        g.effectRanges.clear();
        auto addRange = [&](std::size_t first, std::size_t count, const Texture* tex, GLuint builtin,
                            bool additive, float depth) {
            if (count == 0) return;
            g.effectRanges.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count),
                                      tex, builtin, additive, depth});
        };
        for (LineRenderer* line : world.FindComponents<LineRenderer>()) {
            if (!line->enabled() || line->isDestroying() || !layerShown(line->gameObject())) continue;
            const Material* m = line->material().get();
            const std::size_t first = g.effectVertices.size();
            const std::size_t n = AppendLine(*line, m ? m->color : Color::White(), basis, g.effectVertices);
            if (n == 0) continue;
            vec3 lo = g.effectVertices[first].position, hi = lo;
            for (std::size_t i = first; i < first + n; ++i) {
                lo = glm::min(lo, g.effectVertices[i].position);
                hi = glm::max(hi, g.effectVertices[i].position);
            }
            addRange(first, n, m ? m->texture.get() : nullptr, g.white.id(), false,
                     depthOf((lo + hi) * 0.5f));
            ++_stats.lines;
        }
        for (ParticleSystem* ps : world.FindComponents<ParticleSystem>()) {
            if (!ps->enabled() || ps->isDestroying() || ps->particleCount() == 0 ||
                !layerShown(ps->gameObject()))
                continue;
            const Material* m = ps->material.get();
            const std::size_t first = g.effectVertices.size();
            const std::size_t n =
                AppendParticles(*ps, m ? m->color : Color::White(), basis, g.effectVertices);
            addRange(first, n, m ? m->texture.get() : nullptr, g.disc.id(),
                     ps->blend == ParticleBlend::Additive, depthOf(ps->transform().position()));
            _stats.particles += ps->particleCount();
        }
        for (TextMesh3D* text : world.FindComponents<TextMesh3D>()) {
            if (!text->enabled() || text->isDestroying() || !layerShown(text->gameObject())) continue;
            const CaptionFont* font = text->font() ? text->font().get() : _defaultFont.get();
            if (!font) continue;
            const std::size_t first = g.effectVertices.size();
            const std::size_t n = AppendText(*text, *font, basis, g.effectVertices);
            addRange(first, n, font->texture(), g.white.id(), false, depthOf(text->transform().position()));
            if (n) ++_stats.texts;
        }

        // Lights.
        const DirectionalLight* sun = FirstActive<DirectionalLight>(world);
        const AmbientLight* ambient = FirstActive<AmbientLight>(world);
        const vec3 toLight = sun ? -glm::normalize(sun->transform().forward()) : vec3(0, 1, 0);
        const Color sky = ambient ? ambient->skyColor : _options.ambientSky;
        const Color ground = ambient ? ambient->groundColor : _options.ambientGround;
        const float ambientScale = ambient ? ambient->intensity : 1.0f;

        g.lit.Use();
        const Gpu::LitUniforms& u = g.litU;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
        if (sun) {
            SetRgbUniform(u.lightColor, sun->color, sun->intensity);
        } else {
            glUniform3f(u.lightColor, 0, 0, 0);
        }
        glUniform1f(u.wrap, sun ? std::max(0.0f, sun->wrap) : 0.0f);
        SetRgbUniform(u.sky, sky, ambientScale);
        SetRgbUniform(u.ground, ground, ambientScale);

        auto drawMesh = [&](const Gpu::MeshItem& item) {
            const Material& m = *item.material;
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
            const glm::mat3 linear(item.model);
            const float det = glm::determinant(linear);
            const glm::mat3 normalMatrix =
                std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            SetColorUniform(u.color, m.color);
            glUniform1f(u.unlit, m.unlit ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0 + kTextureUnitMain);
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(m.texture.get(), g.white.id()));
            glActiveTexture(GL_TEXTURE0 + kTextureUnitOverlay);
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(m.overlayTexture.get(), g.clear.id()));
            if (m.doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            }
            // A mirroring view or a negative scale turns the winding around.
            glFrontFace(mirroredView != (det < 0.0f) ? GL_CW : GL_CCW);
            const auto& sub = item.gpu->subMeshes[static_cast<std::size_t>(item.subMesh)];
            glBindVertexArray(item.gpu->vao.id());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * 4));
            ++_stats.drawCalls;
            ++_stats.meshDraws;
            _stats.triangles += static_cast<int>(sub.indexCount / 3);
        };

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const auto& item : g.opaque) drawMesh(item);

        // Far to near: transparent surfaces and camera-facing geometry together.
        g.sorted.clear();
        for (std::size_t i = 0; i < g.transparent.size(); ++i)
            g.sorted.push_back({g.transparent[i].depth, true, i});
        for (std::size_t i = 0; i < g.effectRanges.size(); ++i)
            g.sorted.push_back({g.effectRanges[i].depth, false, i});
        std::stable_sort(g.sorted.begin(), g.sorted.end(),
                         [](const Gpu::Sorted& a, const Gpu::Sorted& b) { return a.depth > b.depth; });
        if (!g.effectVertices.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo.id());
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(g.effectVertices.size() * sizeof(EffectVertex)),
                         g.effectVertices.data(), GL_STREAM_DRAW);
        }
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        bool litBound = true;
        for (const Gpu::Sorted& s : g.sorted) {
            if (s.mesh) {
                if (!litBound) {
                    g.lit.Use();
                    litBound = true;
                }
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                drawMesh(g.transparent[s.index]);
                continue;
            }
            if (litBound) {
                g.color.Use();
                glUniformMatrix4fv(g.colorU.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
                glBindVertexArray(g.effectVao.id());
                glDisable(GL_CULL_FACE);
                litBound = false;
            }
            const Gpu::EffectRange& r = g.effectRanges[s.index];
            if (r.additive) {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            glActiveTexture(GL_TEXTURE0 + kTextureUnitMain);
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(r.texture, r.builtin));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
            ++_stats.drawCalls;
        }
        glDepthMask(GL_TRUE);
    }

    // ---- interface overlay ----
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool overlayBound = false;
    const mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
    // Sources may add or remove sources while they build; walk a copy.
    const std::vector<Overlay> overlays = _overlays;
    for (const Overlay& o : overlays) {
        if (!o.source) continue;
        const DrawList2D& list = o.source();
        if (list.indices.empty() || list.vertices.empty()) continue;
        if (!overlayBound) {
            g.color.Use();
            glUniformMatrix4fv(g.colorU.viewProjection, 1, GL_FALSE, &pixels[0][0]);
            glBindVertexArray(g.overlayVao.id());
            overlayBound = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.overlayVbo.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0 + kTextureUnitMain);
        for (const DrawList2D::Batch& b : list.batches) {
            if (b.indexCount == 0 ||
                static_cast<std::size_t>(b.firstIndex) + b.indexCount > list.indices.size())
                continue;
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(b.texture, g.white.id()));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * 4));
            ++_stats.drawCalls;
            ++_stats.overlayBatches;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);

    // ---- resolve, screenshots, present ----
    if (g.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolveFbo.id());
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    g.drewFrame = true;
    ++_framesDrawn;
    _stats.meshUploads = g.meshes.uploadsThisFrame;
    _stats.textureUploads = g.textures.uploadsThisFrame;
    HandleScreenshots(world);

    if (!_device->offscreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.readFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        _device->Present();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    if (g.frame % kCollectEveryFrames == 0) {
        g.meshes.Collect();
        g.textures.Collect(g.frame);
    }
}

}  // namespace wb
