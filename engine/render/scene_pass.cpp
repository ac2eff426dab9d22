/*
 * Draws what one camera sees into the framebuffer that is already bound. Draw first stores the
 * camera's values, then gathers visible meshes and camera-facing geometry into lists, and only
 * then issues draw commands. Opaque meshes go first, near to far, writing depth; transparent
 * meshes and effects follow in one list, far to near, tested against that depth but not writing
 * it. The lists are members that are cleared and refilled on every call, so the gathering steps
 * must run before the drawing ones.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <array>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/caption_font.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_gpu.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_3d.h"

namespace wb {

namespace {

// The normal is not scaled to unit length, so normal · p + d has a meaningful sign but is not a
// distance.
struct Plane {
    vec3 normal;
    float d;
};

// The six planes of the view volume from a view-projection matrix; a point
// is inside when it is on the positive side of every one.
std::array<Plane, 6> FrustumPlanes(const mat4& m) {
    // glm stores columns, so a row has to be picked out of all four.
    auto row = [&](int r) { return vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. The left side, x +
    // w >= 0, becomes row 3 plus row 0, the right side row 3 minus row 0.
    const vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 6; ++i) planes[i] = {vec3(raw[i]), raw[i].w};
    return planes;
}

// Tests only the corner that lies furthest along each plane's normal; if even that one is behind,
// the whole box is. With normal (1, 0, 0), d = 5 and a box from x = -8 to -6, the corner gives -6
// + 5 = -1 and the box is rejected. A box outside near an edge of the volume may still pass, which
// costs a draw but loses nothing.
bool BoxVisible(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        const vec3 far(p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
                       p.normal.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(p.normal, far) + p.d < 0.0f) return false;
    }
    return true;
}

void SetRgb(GLint location, const Color& c, float scale) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Takes the first match in the order FindComponents returns; SetLighting falls back to defaults on
// nullptr.
template <class T>
T* FirstActive(World& world) {
    for (T* c : world.FindComponents<T>())
        if (c->isActiveAndEnabled() && !c->isDestroying()) return c;
    return nullptr;
}

template <class T>
bool Drawable(const T& c) {
    return c.enabled() && !c.isDestroying();
}

}  // namespace

void ScenePass::Begin(const Camera& camera) {
    const mat4 view = camera.viewMatrix();
    _viewProjection = camera.projectionMatrix() * view;
    const Transform& t = camera.transform();
    _view.position = t.position();
    _view.right = t.right();
    _view.up = t.up();
    _view.forward = t.forward();
    _view.orthographic = camera.orthographic();
    _cullingMask = camera.cullingMask();
    // A negative determinant means the view mirrors the scene, which reverses the winding of
    // triangles; DrawMesh makes up for it.
    _mirroredView = glm::determinant(glm::mat3(view)) < 0.0f;
}

bool ScenePass::Shown(const GameObject& o) const {
    const int layer = o.layer();
    return layer < 0 || layer > 31 || ((_cullingMask >> layer) & 1u) != 0;
}

void ScenePass::CollectMeshes(World& world, gl::RenderGpu& gpu, RenderStats& stats) {
    const auto planes = FrustumPlanes(_viewProjection);
    _opaque.clear();
    _transparent.clear();
    for (MeshRenderer* r : world.FindComponents<MeshRenderer>()) {
        if (!Drawable(*r) || !Shown(r->gameObject())) continue;
        const auto* filter = r->gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const std::shared_ptr<const Mesh> mesh = filter->sharedMesh();
        if (mesh->VertexCount() == 0 || mesh->SubMeshCount() == 0) continue;
        const mat4 model = r->transform().localToWorldMatrix();
        const Bounds bounds = TransformBounds(mesh->GetBounds(), model);
        if (!BoxVisible(planes, bounds)) {
            ++stats.culled;
            continue;
        }
        // Asked for only after culling, so a mesh out of view does not reach the cache. The entry
        // pointer is kept until the draw, so entries must stay in place while the remaining meshes
        // are fetched.
        const gl::MeshCache::Entry* copy = gpu.meshes.Get(mesh);
        // One depth for the whole renderer, taken at the centre of its box and shared by all its
        // sub-meshes.
        const float depth = DepthOf(bounds.Center());
        // Reads the shared list on purpose: materials() would give each renderer its own copies
        // just by drawing it.
        const auto& materials = r->sharedMaterials();
        // With two sub-meshes and three materials, the slots 0, 1, 2 draw the sub-meshes 0, 1, 1.
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const Material* m = materials[i].get();
            if (!m) continue;
            // Materials past the last sub-mesh draw it again.
            const int sub = std::min(static_cast<int>(i), static_cast<int>(copy->subMeshes.size()) - 1);
            if (copy->subMeshes[static_cast<std::size_t>(sub)].indexCount == 0) continue;
            (m->transparent ? _transparent : _opaque).push_back({copy, sub, m, model, depth});
        }
    }
    // Near surfaces first lets the depth test discard hidden pixels behind them.
    std::sort(_opaque.begin(), _opaque.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
}

// Every effect appends its triangles to one shared vertex list, and a range remembers which part
// is whose, with its texture, blending and depth. Only the list is built here; DrawBlended uploads
// it in one go.
void ScenePass::CollectEffects(World& world, gl::RenderGpu& gpu, const Defaults& defaults,
                               RenderStats& stats) {
    _effectVertices.clear();
    _effectRanges.clear();
    // The count is what was appended since first: 12 vertices before and 18 after give first 12
    // and count 6. False for an empty range keeps it out of the draws and the statistics.
    auto addRange = [&](std::size_t first, const Texture* texture, GLuint builtin, bool additive,
                        float depth) {
        const std::size_t count = _effectVertices.size() - first;
        if (count == 0) return false;
        _effectRanges.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count),
                                 texture, builtin, additive, depth});
        return true;
    };
    for (LineRenderer* line : world.FindComponents<LineRenderer>()) {
        if (!Drawable(*line) || !Shown(line->gameObject())) continue;
        const Material* m = line->material().get();
        const std::size_t first = _effectVertices.size();
        AppendLine(*line, m ? m->color : Color::White(), _view, _effectVertices);
        // Nothing was appended, so reading the element at first below would run past the end.
        if (_effectVertices.size() == first) continue;
        // A line is sorted by the centre of the box around its generated vertices, not by its
        // object's position.
        vec3 lo = _effectVertices[first].position, hi = lo;
        for (std::size_t i = first; i < _effectVertices.size(); ++i) {
            lo = glm::min(lo, _effectVertices[i].position);
            hi = glm::max(hi, _effectVertices[i].position);
        }
        if (addRange(first, m ? m->texture.get() : nullptr, gpu.white.id(), false, DepthOf((lo + hi) * 0.5f)))
            ++stats.lines;
    }
    for (ParticleSystem* ps : world.FindComponents<ParticleSystem>()) {
        // A whole system becomes one range with one depth, so its particles are not sorted
        // individually against other transparent things.
        if (!Drawable(*ps) || ps->particleCount() == 0 || !Shown(ps->gameObject())) continue;
        const Material* m = ps->material.get();
        const std::size_t first = _effectVertices.size();
        AppendParticles(*ps, m ? m->color : Color::White(), _view, _effectVertices);
        addRange(first, m ? m->texture.get() : nullptr, gpu.disc.id(), ps->blend == ParticleBlend::Additive,
                 DepthOf(ps->transform().position()));
        stats.particles += ps->particleCount();
    }
    for (SpriteRenderer* sprite : world.FindComponents<SpriteRenderer>()) {
        if (!Drawable(*sprite) || !Shown(sprite->gameObject())) continue;
        const std::size_t first = _effectVertices.size();
        AppendSprite(*sprite, _effectVertices);
        if (addRange(first, sprite->sprite.get(), gpu.white.id(), false,
                     DepthOf(sprite->transform().position())))
            ++stats.sprites;
    }
    for (TextMesh3D* text : world.FindComponents<TextMesh3D>()) {
        if (!Drawable(*text) || !Shown(text->gameObject())) continue;
        // The text's own font wins over the renderer's default; with neither, the text is skipped.
        const CaptionFont* font = text->font() ? text->font().get() : defaults.captionFont;
        if (!font) continue;
        const std::size_t first = _effectVertices.size();
        AppendText(*text, *font, _view, _effectVertices);
        if (addRange(first, font->texture(), gpu.white.id(), false, DepthOf(text->transform().position())))
            ++stats.texts;
    }
}

// The uniforms go to the program in use, so lit must be bound before this is called.
void ScenePass::SetLighting(World& world, gl::RenderGpu& gpu, const Defaults& defaults) {
    const DirectionalLight* sun = FirstActive<DirectionalLight>(world);
    const AmbientLight* ambient = FirstActive<AmbientLight>(world);
    const auto& u = gpu.litU;
    // Forward is the way the light travels, and the uniform wants the way back to it. Without a
    // sun the direction is straight up and the light colour is black.
    const vec3 toLight = sun ? -glm::normalize(sun->transform().forward()) : vec3(0, 1, 0);
    glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
    if (sun) {
        SetRgb(u.lightColor, sun->color, sun->intensity);
    } else {
        glUniform3f(u.lightColor, 0, 0, 0);
    }
    glUniform1f(u.wrap, sun ? std::max(0.0f, sun->wrap) : 0.0f);
    // The default ambient colours are used unscaled.
    const float scale = ambient ? ambient->intensity : 1.0f;
    SetRgb(u.sky, ambient ? ambient->skyColor : defaults.ambientSky, scale);
    SetRgb(u.ground, ambient ? ambient->groundColor : defaults.ambientGround, scale);
}

// Sets all state that differs between meshes but leaves blending and depth writes to the caller,
// which lets the opaque and the blended pass share it.
void ScenePass::DrawMesh(const MeshItem& item, gl::RenderGpu& gpu, RenderStats& stats) {
    const Material& m = *item.material;
    const auto& u = gpu.litU;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
    const glm::mat3 linear(item.model);
    // The sign also picks the front face further down, where a mirrored object in a mirrored view
    // cancels out.
    const float det = glm::determinant(linear);
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 scales
    // the normal's x by 0.5. An object flattened to zero along an axis has no inverse, so its own
    // matrix is used.
    const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(u.unlit, m.unlit ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0 + gl::RenderGpu::kUnitMain);
    glBindTexture(GL_TEXTURE_2D, gpu.TextureOf(m.texture.get(), gpu.white.id()));
    glActiveTexture(GL_TEXTURE0 + gl::RenderGpu::kUnitOverlay);
    glBindTexture(GL_TEXTURE_2D, gpu.TextureOf(m.overlayTexture.get(), gpu.clear.id()));
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // A mirroring view or a negative scale turns the winding around.
    glFrontFace(_mirroredView != (det < 0.0f) ? GL_CW : GL_CCW);
    const auto& sub = item.gpu->subMeshes[static_cast<std::size_t>(item.subMesh)];
    glBindVertexArray(item.gpu->vao.id());
    // The last argument is a byte offset into the index buffer, and an index takes 4 bytes:
    // firstIndex 36 starts at byte 144. Widening before the multiplication avoids a 32-bit
    // overflow.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * 4));
    ++stats.drawCalls;
    ++stats.meshDraws;
    stats.triangles += static_cast<int>(sub.indexCount / 3);
}

void ScenePass::DrawBlended(gl::RenderGpu& gpu, RenderStats& stats) {
    // Transparent surfaces and camera-facing geometry together, far to near.
    _sorted.clear();
    // Each entry holds only a depth, which list it came from and an index there, so sorting moves
    // little data.
    for (std::size_t i = 0; i < _transparent.size(); ++i) _sorted.push_back({_transparent[i].depth, true, i});
    for (std::size_t i = 0; i < _effectRanges.size(); ++i)
        _sorted.push_back({_effectRanges[i].depth, false, i});
    // Stable, so equal depths keep their order: the materials of one renderer stay in slot order,
    // and meshes come before effects.
    std::stable_sort(_sorted.begin(), _sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    if (_sorted.empty()) return;
    if (!_effectVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.effectVbo.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_effectVertices.size() * sizeof(EffectVertex)),
                     _effectVertices.data(), GL_STREAM_DRAW);
    }
    glEnable(GL_BLEND);
    // The depth test stays on, so opaque surfaces still hide these, but they do not cut holes into
    // each other.
    glDepthMask(GL_FALSE);
    // Draw leaves the lit program in use, so the first mesh needs no switch. After that, programs
    // change only where the sorted list goes from one kind to the other.
    bool litBound = true;
    for (const Sorted& s : _sorted) {
        if (s.mesh) {
            if (!litBound) {
                gpu.lit.Use();
                litBound = true;
            }
            // The separate alpha factors keep an opaque target opaque: source alpha 0.5 over 1
            // gives 0.5 + 1 * 0.5 = 1.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawMesh(_transparent[s.index], gpu, stats);
            continue;
        }
        // DrawMesh changes the vertex array and the culling, so both are set again on each return
        // to effects, along with the program.
        if (litBound) {
            gpu.color.Use();
            glUniformMatrix4fv(gpu.colorU.viewProjection, 1, GL_FALSE, &_viewProjection[0][0]);
            glBindVertexArray(gpu.effectVao.id());
            glDisable(GL_CULL_FACE);
            litBound = false;
        }
        const EffectRange& r = _effectRanges[s.index];
        if (r.additive) {
            // Adds the colour weighted by its alpha to what is there and leaves the target's alpha
            // alone.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glActiveTexture(GL_TEXTURE0 + gl::RenderGpu::kUnitMain);
        glBindTexture(GL_TEXTURE_2D, gpu.TextureOf(r.texture, r.builtin));
        // First and count are in vertices, matching the ranges recorded in CollectEffects.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePass::Draw(World& world, const Camera& camera, gl::RenderGpu& gpu, const Defaults& defaults,
                     RenderStats& stats) {
    // Must come first: both collecting steps use the matrix, view vectors and culling mask stored
    // here.
    Begin(camera);
    CollectMeshes(world, gpu, stats);
    CollectEffects(world, gpu, defaults, stats);

    gpu.lit.Use();
    glUniformMatrix4fv(gpu.litU.viewProjection, 1, GL_FALSE, &_viewProjection[0][0]);
    SetLighting(world, gpu, defaults);
    glEnable(GL_DEPTH_TEST);
    // With GL_LESS, a further material drawing the same sub-mesh again would fail at equal depth
    // and not show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const MeshItem& item : _opaque) DrawMesh(item, gpu, stats);
    DrawBlended(gpu, stats);
    glBindVertexArray(0);
}

}  // namespace wb
