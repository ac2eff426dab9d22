#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/gl_objects.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/render_device.h"

namespace wb::gl {

// What the renderer keeps on the GPU: its two programs, the mesh and
// texture copies, a few built-in textures, the frame's targets and the
// buffers of geometry built each frame.
struct RenderGpu {
    struct LitUniforms {
        GLint model, viewProjection, normalMatrix, color, texture, overlay, toLight, lightColor, wrap, sky,
            ground, unlit;
    };
    struct ColorUniforms {
        GLint viewProjection, texture;
    };
    static constexpr GLuint kUnitMain = 0;
    static constexpr GLuint kUnitOverlay = 1;

    // nullptr and the reason when the shaders do not build.
    static std::unique_ptr<RenderGpu> Create(GlApi api, std::string& error);

    // The scene target at this size: multisampled when samples > 1 and the
    // driver can, with a plain copy to read from.
    void EnsureTargets(glm::ivec2 size, int samples);
    // Copies the multisampled scene into the readable target.
    void Resolve();
    GLuint readFramebuffer() const { return samples > 0 ? resolveFbo.id() : sceneFbo.id(); }
    // The GPU copy of a texture, or the fallback for none.
    GLuint TextureOf(const Texture* t, GLuint fallback) { return t ? textures.Get(*t, frame) : fallback; }

    GlApi api = GlApi::Desktop;
    Program lit, color;
    LitUniforms litU{};
    ColorUniforms colorU{};
    MeshCache meshes;
    TextureCache textures;
    TextureName white, clear, disc;

    glm::ivec2 size{0, 0};
    int samples = 0;
    Framebuffer sceneFbo, resolveFbo;
    Renderbuffer sceneColor, sceneDepth, resolveColor;
    bool drewFrame = false;

    // Camera-facing geometry (EffectVertex) and the interface (Vertex2D).
    VertexArray effectVao, overlayVao;
    Buffer effectVbo, overlayVbo, overlayEbo;

    std::int64_t frame = 0;
};

}  // namespace wb::gl
