/*
 * Turns lines, particles, sprites and 3D text into world-space triangles appended to one vertex
 * list. Each Append function works out four corners per piece and hands them to PushQuad, which
 * writes six vertices. Lines, particles and billboard text take their orientation from the
 * ViewBasis, so they must be rebuilt when the camera moves; sprites and other text follow their
 * transform alone.
 */
#include "engine/render/effect_geometry.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_3d.h"

namespace wb {

namespace {

// Two triangles a-b-c, a-c-d.
void PushQuad(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b,
              const EffectVertex& c, const EffectVertex& d) {
    // The two triangles share the diagonal a-c, so callers must pass the corners in order around
    // the outline, or the quad folds over itself.
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

vec3 SafeNormalize(const vec3& v, const vec3& fallback) {
    const float len = glm::length(v);
    // Near-zero vectors give the fallback, which keeps NaNs from a division by zero out of the
    // vertices.
    return len > 1e-7f ? v / len : fallback;
}

}  // namespace

std::size_t AppendLine(const LineRenderer& line, const Color& tint, const ViewBasis& view,
                       std::vector<EffectVertex>& out) {
    std::vector<vec3> points = line.WorldPositions();
    // A loop is closed by repeating its first point, which adds the last segment; with two points
    // or fewer there is nothing to enclose.
    if (line.loop() && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return 0;
    const std::size_t before = out.size();

    // Arc length along the line drives the width and colour blends.
    std::vector<float> along(points.size(), 0.0f);
    // Points 1 and then 3 apart give 0, 1, 4, so the middle one blends at t = 0.25, not at one
    // half.
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    const float total = along.back();

    std::vector<EffectVertex> rail(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const vec3 prev = points[i > 0 ? i - 1 : i];
        const vec3 next = points[i + 1 < points.size() ? i + 1 : i];
        vec3 tangent = next - prev;
        // At the seam of a closed loop the first and last entries are the same point. Taking the
        // direction from its real neighbours on both sides, where size - 2 skips the duplicate,
        // gives both ends the same tangent.
        if (line.loop() && points.size() > 3 && (i == 0 || i + 1 == points.size()))
            tangent = points[1] - points[points.size() - 2];
        tangent = SafeNormalize(tangent, view.right);
        // Orthographic view rays are parallel, so one direction serves all points; in perspective
        // it differs for each point.
        const vec3 toCamera =
            view.orthographic ? -view.forward : SafeNormalize(view.position - points[i], -view.forward);
        // The cross product vanishes where the line runs straight at the camera, and the view's up
        // then stands in.
        const vec3 side = SafeNormalize(glm::cross(tangent, toCamera), view.up);
        // When all points coincide the length is 0, so the index supplies the blend instead. There
        // are at least two points here, so the divisor is not 0.
        const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / (points.size() - 1);
        const float half = 0.5f * (line.startWidth() + (line.endWidth() - line.startWidth()) * t);
        const Color c = Multiply(Lerp(line.startColor(), line.endColor(), t), tint);
        rail[i * 2] = {points[i] - side * half, vec2(t, 0.0f), c};
        rail[i * 2 + 1] = {points[i] + side * half, vec2(t, 1.0f), c};
    }
    // Neighbouring points share their rail pair, so the strip has no gaps at bends.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        PushQuad(out, rail[i * 2], rail[i * 2 + 2], rail[i * 2 + 3], rail[i * 2 + 1]);
    return out.size() - before;
}

std::size_t AppendParticles(const ParticleSystem& system, const Color& tint, const ViewBasis& view,
                            std::vector<EffectVertex>& out) {
    const std::size_t before = out.size();
    for (const Particle& p : system.particles()) {
        const float half = 0.5f * system.SizeOf(p);
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (!(half > 0.0f)) continue;
        const vec3 centre = system.WorldPositionOf(p);
        const Color c = Multiply(system.ColorOf(p), tint);
        const vec3 r = view.right * half, u = view.up * half;
        PushQuad(out, {centre - r - u, vec2(0, 0), c}, {centre + r - u, vec2(1, 0), c},
                 {centre + r + u, vec2(1, 1), c}, {centre - r + u, vec2(0, 1), c});
    }
    return out.size() - before;
}

std::size_t AppendSprite(const SpriteRenderer& sprite, std::vector<EffectVertex>& out) {
    const mat4 toWorld = sprite.transform().localToWorldMatrix();
    // The pivot is a fraction of the size: 0.5 on a width of 2 spans -1 to 1 around the object's
    // origin.
    const vec2 lo = -sprite.pivot * sprite.size, hi = lo + sprite.size;
    // Flipping swaps texture coordinates only; the corners and their winding stay as they are.
    const float u0 = sprite.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = sprite.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    auto corner = [&](float x, float y, float u, float v) {
        return EffectVertex{vec3(toWorld * vec4(x, y, 0.0f, 1.0f)), vec2(u, v), sprite.color};
    };
    PushQuad(out, corner(lo.x, lo.y, u0, v0), corner(hi.x, lo.y, u1, v0), corner(hi.x, hi.y, u1, v1),
             corner(lo.x, hi.y, u0, v1));
    return 6;
}

std::size_t AppendText(const TextMesh3D& text, const CaptionFont& font, const ViewBasis& view,
                       std::vector<EffectVertex>& out) {
    if (text.text.empty()) return 0;
    const std::size_t before = out.size();
    const Transform& t = text.transform();
    mat4 toWorld = t.localToWorldMatrix();
    if (text.billboard) {
        // Keep position and scale, turn the text's plane to the camera.
        const vec3 s = t.lossyScale();
        // The columns are the camera's axes scaled by the object, then its position, so the
        // object's own rotation is dropped.
        toWorld = mat4(vec4(view.right * s.x, 0.0f), vec4(view.up * s.y, 0.0f),
                       vec4(view.forward * s.z, 0.0f), vec4(t.position(), 1.0f));
    }
    for (const CaptionQuad& q : text.Layout(font)) {
        auto corner = [&](float x, float y, float u, float v) {
            return EffectVertex{vec3(toWorld * vec4(x, y, 0.0f, 1.0f)), vec2(u, v), text.color};
        };
        PushQuad(out, corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y),
                 corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y),
                 corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y),
                 corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y));
    }
    return out.size() - before;
}

}  // namespace wb
