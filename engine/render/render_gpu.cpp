/*
 * Sets up and holds the GPU side of rendering. Create needs a current GL context and runs once: it
 * builds both programs, the built-in textures and the vertex layouts for geometry that is rebuilt
 * each frame. EnsureTargets then has to run before a frame is drawn, because it makes sceneFbo,
 * the framebuffer the frame goes into. When that target is multisampled, Resolve must follow the
 * last draw, since readFramebuffer then hands out resolveFbo, which holds only what Resolve
 * copied.
 */
#include "engine/render/render_gpu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/render/effect_geometry.h"
#include "engine/render/shader_sources.h"

namespace wb::gl {

namespace {

// A soft round spot for particles without a texture.
TextureName MakeDisc() {
    constexpr int kDisc = 64;
    std::vector<std::uint8_t> disc(kDisc * kDisc * 4);
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            // Pixel centres are mapped to -1..1, so the spot is symmetric: x = 0 gives about
            // -0.984 and x = 63 about +0.984.
            const float dx = (x + 0.5f) / kDisc * 2.0f - 1.0f, dy = (y + 0.5f) / kDisc * 2.0f - 1.0f;
            // The factor 3 keeps the inner two thirds of the radius opaque and fades only the
            // rest. At radius 5/6 a is 0.5, and the smoothstep two lines down turns that into an
            // alpha of about 128.
            const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
            std::uint8_t* p = &disc[static_cast<std::size_t>(y * kDisc + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
    }
    return MakeTexture(kDisc, kDisc, disc.data(), true);
}

// Records the layout in the bound vertex array and ties it to the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound before the call. The offset travels as a pointer only
// because the GL signature asks for one; it is a byte offset into that buffer.
void Attribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

std::unique_ptr<RenderGpu> RenderGpu::Create(GlApi api, std::string& error) {
    auto g = std::make_unique<RenderGpu>();
    g->api = api;
    g->lit = Program::Build(api, shaders::kLitVertex, shaders::kLitFragment, error);
    if (!g->lit) return nullptr;
    g->color = Program::Build(api, shaders::kColorVertex, shaders::kColorFragment, error);
    if (!g->color) return nullptr;
    Program& l = g->lit;
    // Filled by position, so this order must match the member order of LitUniforms.
    g->litU = {l.Uniform("uModel"),    l.Uniform("uViewProjection"), l.Uniform("uNormalMatrix"),
               l.Uniform("uColor"),    l.Uniform("uTexture"),        l.Uniform("uOverlay"),
               l.Uniform("uToLight"),  l.Uniform("uLightColor"),     l.Uniform("uWrap"),
               l.Uniform("uSkyColor"), l.Uniform("uGroundColor"),    l.Uniform("uUnlit")};
    g->colorU = {g->color.Uniform("uViewProjection"), g->color.Uniform("uTexture")};
    // glUniform1i writes to the program in use, hence Use first. The sampler units stay stored in
    // each program, so once is enough.
    l.Use();
    glUniform1i(g->litU.texture, kUnitMain);
    glUniform1i(g->litU.overlay, kUnitOverlay);
    g->color.Use();
    glUniform1i(g->colorU.texture, kUnitMain);

    const std::uint8_t white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    g->white = MakeTexture(1, 1, white, false);
    g->clear = MakeTexture(1, 1, clear, false);
    g->disc = MakeDisc();

    g->effectVao = NewVertexArray();
    g->effectVbo = NewBuffer();
    glBindVertexArray(g->effectVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g->effectVbo.id());
    const auto es = static_cast<GLsizei>(sizeof(EffectVertex));
    Attribute(0, 3, es, offsetof(EffectVertex, position));
    Attribute(2, 2, es, offsetof(EffectVertex, uv));
    Attribute(3, 4, es, offsetof(EffectVertex, color));

    g->overlayVao = NewVertexArray();
    g->overlayVbo = NewBuffer();
    g->overlayEbo = NewBuffer();
    glBindVertexArray(g->overlayVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g->overlayVbo.id());
    // The vertex array remembers its element buffer, so this bind has to happen while overlayVao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->overlayEbo.id());
    const auto os = static_cast<GLsizei>(sizeof(Vertex2D));
    // A 2D position fills z with 0, so the same program draws it.
    Attribute(0, 2, os, offsetof(Vertex2D, position));
    Attribute(2, 2, os, offsetof(Vertex2D, uv));
    Attribute(3, 4, os, offsetof(Vertex2D, color));
    // Unbound so that later element buffer binds cannot alter the overlay's vertex array.
    glBindVertexArray(0);
    return g;
}

void RenderGpu::EnsureTargets(glm::ivec2 wanted, int wantedSamples) {
    // A window without area would ask for storage of size zero, which cannot form a complete
    // framebuffer.
    wanted = glm::max(wanted, glm::ivec2(1));
    if (sceneFbo && wanted == size) return;
    size = wanted;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int s = std::min(wantedSamples > 1 ? wantedSamples : 0, static_cast<int>(maxSamples));
    if (s == 1) s = 0;
    // Each refused count is halved and everything is built anew: 8, 4, 2, then 0, where the loop
    // ends. Zero samples makes the multisample call allocate ordinary storage.
    for (;;) {
        sceneFbo = NewFramebuffer();
        sceneColor = NewRenderbuffer();
        sceneDepth = NewRenderbuffer();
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
    // Multisampled pixels cannot be read with glReadPixels, so a single-sampled colour target is
    // added. It needs no depth, as only colour is copied to it.
    if (samples > 0) {
        resolveFbo = NewFramebuffer();
        resolveColor = NewRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor.id());
    }
    // The new storage has no defined content yet; ReadPixels returns an empty image until a frame
    // has been completed.
    drewFrame = false;
}

// Source and destination rectangles are equal because a multisample resolve cannot scale. Without
// multisampling sceneFbo is readable itself and nothing is copied. Afterwards the read and draw
// bindings are left on the two targets.
void RenderGpu::Resolve() {
    if (samples <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo.id());
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace wb::gl
