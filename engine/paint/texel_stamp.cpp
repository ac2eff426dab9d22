/*
 * Paints a sphere brush into a texture by asking, for each texel, how far its surface point lies
 * from the brush centre in the world. Triangles are first carried into texel space with their
 * world corners; then the strongest brush value per texel is gathered in a buffer, and only
 * afterwards is each texel blended once. Both stamping functions end in the same blending pass,
 * which also reports the changed rectangle and the change of the alpha count. TexelStamper reuses
 * its buffers between stamps, so one instance serves one stamp at a time.
 */
#include "engine/paint/texel_stamp.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// Signed: positive when b lies counter-clockwise of a, and equal to twice the area of the triangle
// they span. (4, 0) with (0, 4) gives 16.
float Cross(const vec2& a, const vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5 and then 128. A very weak
// change can therefore leave a byte as it was.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Texels whose centres a triangle's box may reach, within the texture.
Texture::Rect TriangleBox(const TexelTriangle& t, int width, int height) {
    const vec2 lo = glm::min(t.t0, glm::min(t.t1, t.t2));
    const vec2 hi = glm::max(t.t0, glm::max(t.t1, t.t2));
    // Limits the value before the cast, since converting a float beyond int's range is undefined.
    // One step past either border is kept so that a triangle wholly outside yields an empty box.
    const auto clampTo = [](float v, int size) {
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(size) + 1.0f));
    };
    // One texel of margin on each side, because a triangle touching a texel's border already
    // reaches it. A span from 3.2 to 5.7 in a width of 8 gives x0 = 2 and x1 = 7, the end being
    // exclusive.
    return {std::max(0, clampTo(std::floor(lo.x), width) - 1),
            std::max(0, clampTo(std::floor(lo.y), height) - 1),
            std::min(width, clampTo(std::floor(hi.x), width) + 2),
            std::min(height, clampTo(std::floor(hi.y), height) + 2)};
}

// Rectangles that do not meet give an inverted result, so the caller has to test empty() before
// looping or merging.
Texture::Rect Intersect(const Texture::Rect& a, const Texture::Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// An empty side is left out instead of merged, as its corners would stretch the result. This lets
// a running union start from an empty rectangle.
Texture::Rect Union(const Texture::Rect& a, const Texture::Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The texels a sphere can reach on the triangle's plane: the box of the
// disc where the sphere cuts the plane, carried into texel space by the
// triangle's own affine map, plus a margin. Empty when the plane is out of
// reach; the whole texture when the triangle has no world area.
Texture::Rect SphereBox(const TexelTriangle& t, const vec3& centre, float radius, int width, int height) {
    const vec3 e0 = t.w1 - t.w0, e1 = t.w2 - t.w0;
    const vec3 normal = glm::cross(e0, e1);
    const float area = glm::length(normal);
    const float len0 = glm::length(e0);
    // Written as negated comparisons so that NaN lengths also take the whole texture, which costs
    // time but loses no texel.
    if (!(area > 1e-20f) || !(len0 > 0)) return {0, 0, width, height};
    const vec3 n = normal / area;
    const float margin = 1e-4f * (radius + 1.0f);
    const float dist = glm::dot(centre - t.w0, n);
    if (std::abs(dist) > radius + margin) return {};
    // Radius of the disc cut from the plane, by Pythagoras: radius 5 at distance 3 gives 4, margin
    // aside. The max keeps rounding from putting a negative number under the root.
    const float reach = std::sqrt(std::max(0.0f, (radius + margin) * (radius + margin) - dist * dist));
    const vec3 a1 = e0 / len0;
    const vec3 a2 = glm::cross(n, a1);
    // Both matrices hold the same two edges as columns, one in world units within the plane (a1
    // along the first edge, a2 across it), the other in texels. Texel times inverse plane thus
    // turns a world offset in the plane into a texel offset.
    const glm::mat2 plane(vec2(len0, 0.0f), vec2(glm::dot(e1, a1), glm::dot(e1, a2)));
    const glm::mat2 texel(t.t1 - t.t0, t.t2 - t.t0);
    const glm::mat2 toTexel = texel * glm::inverse(plane);
    const vec2 at = t.t0 + toTexel * vec2(glm::dot(centre - t.w0, a1), glm::dot(centre - t.w0, a2));
    // The disc becomes an ellipse whose half-width along an axis is the reach times the length of
    // that matrix row; glm indexes columns first, so [0][0] and [1][0] form the x row. The 2 extra
    // texels cover texels whose centre lies outside but whose square is touched.
    const float ex = reach * std::hypot(toTexel[0][0], toTexel[1][0]) + 2.0f;
    const float ey = reach * std::hypot(toTexel[0][1], toTexel[1][1]) + 2.0f;
    // Inverting the matrix of a very thin triangle can overflow; the whole texture is then
    // searched.
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(ex) || !std::isfinite(ey))
        return {0, 0, width, height};
    const auto lo = [](float v) { return static_cast<int>(std::floor(std::max(v, -1e8f))); };
    const auto hi = [](float v) { return static_cast<int>(std::floor(std::min(v, 1e8f))) + 1; };
    return {std::max(0, lo(at.x - ex)), std::max(0, lo(at.y - ey)), std::min(width, hi(at.x + ex)),
            std::min(height, hi(at.y + ey))};
}

// The strength buffer covers just the area, so its rows are counted from area.y0 and its columns
// from area.x0, while pixels are addressed in the full texture. The area must lie within the
// texture.
void ApplyStrengths(const std::vector<float>& strength, const Texture::Rect& area, const PaintBrush& brush,
                    std::uint8_t threshold, Texture& texture, StampResult& result) {
    std::uint8_t* pixels = texture.data();
    const int width = texture.width();
    const int w = area.x1 - area.x0;
    for (int y = area.y0; y < area.y1; ++y) {
        const float* row = strength.data() + static_cast<std::size_t>(y - area.y0) * w;
        for (int x = area.x0; x < area.x1; ++x) {
            const float s = row[x - area.x0];
            if (!(s > 0)) continue;
            result.countedDelta +=
                ApplyTexel(pixels + (static_cast<std::size_t>(y) * width + x) * 4, s, brush, threshold);
            // Grows for every texel with a strength, even when rounding leaves its bytes equal.
            // The texture is told once, after the loop, with the combined rectangle.
            result.changed = Union(result.changed, {x, y, x + 1, y + 1});
        }
    }
    if (!result.changed.empty()) texture.MarkChanged(result.changed);
}

}  // namespace

// The index must be below TriangleCount(), as the triple is read unchecked. Vertex numbers out of
// range or a uv list of another length return early with det 0, which the other functions treat as
// reaching no texel.
TexelTriangle MakeTexelTriangle(const PaintSurface& surface, const mat4& model, std::size_t index, int width,
                                int height) {
    TexelTriangle t;
    const std::size_t n = surface.vertices.size();
    const std::uint32_t i0 = surface.triangles[3 * index], i1 = surface.triangles[3 * index + 1],
                        i2 = surface.triangles[3 * index + 2];
    if (i0 >= n || i1 >= n || i2 >= n || surface.uvs.size() != n) return t;
    const vec2 size(static_cast<float>(width), static_cast<float>(height));
    t.t0 = surface.uvs[i0] * size;
    t.t1 = surface.uvs[i1] * size;
    t.t2 = surface.uvs[i2] * size;
    // Corners go to the world before any distance is measured, so the brush stays a sphere in
    // world units even on a stretched object.
    t.w0 = vec3(model * vec4(surface.vertices[i0], 1.0f));
    t.w1 = vec3(model * vec4(surface.vertices[i1], 1.0f));
    t.w2 = vec3(model * vec4(surface.vertices[i2], 1.0f));
    const float det = Cross(t.t1 - t.t0, t.t2 - t.t0);
    // Near-zero and non-finite areas become exactly 0, the single value tested before
    // NearestWeights divides by det.
    t.det = std::abs(det) > 1e-12f && std::isfinite(det) ? det : 0.0f;
    const auto inward = [&](const vec2& a, const vec2& b) {
        const vec2 d = b - a;
        const float length = glm::length(d);
        if (!(length > 0)) return vec2(0.0f);
        // Left of a counter-clockwise edge is inside.
        const vec2 left(-d.y / length, d.x / length);
        // Mirrored texture coordinates run clockwise and have a negative det, so the normal is
        // flipped to point inward for them too. An edge without length gets a zero normal, which
        // never turns a texel away.
        return det > 0 ? left : -left;
    };
    t.n01 = inward(t.t0, t.t1);
    t.n12 = inward(t.t1, t.t2);
    t.n20 = inward(t.t2, t.t0);
    return t;
}

namespace {

// The triangle's point nearest to the texel's centre, as barycentric
// weights; false when it lies outside the texel's square.
bool NearestWeights(const TexelTriangle& t, int x, int y, vec3& weights) {
    if (t.det == 0.0f) return false;
    const vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    // Farther than 0.75 outside an edge line, the nearest point is farther
    // than half a texel in both directions at once: not in the square.
    constexpr float kFar = -0.75f;
    // Half a texel's diagonal is about 0.707, so 0.75 leaves some room for rounding.
    if (glm::dot(p - t.t0, t.n01) < kFar || glm::dot(p - t.t1, t.n12) < kFar ||
        glm::dot(p - t.t2, t.n20) < kFar)
        return false;
    const vec2 v0 = t.t1 - t.t0, v1 = t.t2 - t.t0, v2 = p - t.t0;
    // Dividing by the signed det makes the weights positive inside for either winding. For corners
    // (0, 0), (4, 0), (0, 4) and texel (1, 0), the centre (1.5, 0.5) gives b1 = 6/16, b2 = 2/16
    // and b0 = 0.5.
    const float b1 = Cross(v2, v1) / t.det;
    const float b2 = Cross(v0, v2) / t.det;
    const float b0 = 1.0f - b1 - b2;
    if (b0 >= 0 && b1 >= 0 && b2 >= 0) {
        weights = {b0, b1, b2};
        return true;
    }
    // Outside: the nearest point on the three edges.
    float best = 1e30f;
    vec2 nearest(0.0f);
    const auto edge = [&](const vec2& a, const vec2& b, int ia, int ib) {
        const vec2 d = b - a;
        const float len2 = glm::dot(d, d);
        // Clamping stops at the corners, so they take part as well; an edge without length falls
        // back to its first corner.
        const float s = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
        const vec2 q = a + s * d;
        const float dist2 = glm::dot(q - p, q - p);
        if (dist2 < best) {
            best = dist2;
            nearest = q;
            weights = vec3(0.0f);
            weights[ia] = 1.0f - s;
            weights[ib] = s;
        }
    };
    edge(t.t0, t.t1, 0, 1);
    edge(t.t1, t.t2, 1, 2);
    edge(t.t2, t.t0, 2, 0);
    // Tested per axis because the texel is a square, borders included. With the corners above,
    // texel (4, 0) has its centre at (4.5, 0.5) and its nearest point at (4, 0), half a texel off
    // on both axes, and is still reached.
    return std::abs(nearest.x - p.x) <= 0.5f && std::abs(nearest.y - p.y) <= 0.5f;
}

}  // namespace

bool TexelCovered(const TexelTriangle& triangle, int x, int y) {
    vec3 w;
    return NearestWeights(triangle, x, y, w);
}

float TexelDistance2(const TexelTriangle& t, int x, int y, const vec3& centre) {
    vec3 w;
    if (!NearestWeights(t, x, y, w)) return -1.0f;
    // Weights found in texel space hold for the world corners too, since the map between them is
    // affine.
    const vec3 point = w.x * t.w0 + w.y * t.w1 + w.z * t.w2;
    const vec3 d = point - centre;
    return glm::dot(d, d);
}

// Crossing is judged on the stored bytes before and after, so rounding cannot make the running
// count drift. With threshold 8, going from 8 to 9 returns +1.
int ApplyTexel(std::uint8_t* texel, float s, const PaintBrush& brush, std::uint8_t threshold) {
    const bool before = texel[3] > threshold;
    const float a = texel[3] / 255.0f;
    if (brush.blendMode == PaintBlendMode::AlphaErase) {
        // Erasing scales alpha alone and keeps the colour: alpha 200 at strength 0.5 becomes 100.
        texel[3] = ToByte(a * (1.0f - s));
    } else {
        // Source-over blending with colours not premultiplied, hence the division by outA. On a
        // fully transparent texel keep is 0, so its hidden colour does not bleed into the paint.
        const float outA = s + a * (1.0f - s);
        const float keep = a * (1.0f - s);
        if (outA > 0) {
            texel[0] = ToByte((brush.color.r * s + texel[0] / 255.0f * keep) / outA);
            texel[1] = ToByte((brush.color.g * s + texel[1] / 255.0f * keep) / outA);
            texel[2] = ToByte((brush.color.b * s + texel[2] / 255.0f * keep) / outA);
        }
        texel[3] = ToByte(outA);
    }
    const bool after = texel[3] > threshold;
    return static_cast<int>(after) - static_cast<int>(before);
}

// Works in two passes: the first keeps the triangles within reach and joins their rectangles, the
// second fills a strength buffer of just that size. If nothing is in reach, the texture is neither
// written nor marked.
StampResult TexelStamper::Stamp(const PaintSurface& surface, const mat4& model,
                                std::span<const std::uint32_t> candidates, const PaintBrush& brush,
                                const vec3& centre, float pressure, Texture& texture,
                                std::uint8_t threshold) {
    StampResult result;
    const int width = texture.width(), height = texture.height();
    if (width <= 0 || height <= 0 || !(brush.radius > 0)) return result;
    _triangles.clear();
    _rects.clear();
    Texture::Rect area;
    for (const std::uint32_t index : candidates) {
        if (index >= surface.TriangleCount()) continue;
        const TexelTriangle t = MakeTexelTriangle(surface, model, index, width, height);
        if (t.det == 0.0f) continue;
        const Texture::Rect rect =
            Intersect(TriangleBox(t, width, height), SphereBox(t, centre, brush.radius, width, height));
        if (rect.empty()) continue;
        _triangles.push_back(t);
        _rects.push_back(rect);
        area = Union(area, rect);
    }
    if (area.empty()) return result;
    const int w = area.x1 - area.x0;
    _strength.assign(static_cast<std::size_t>(w) * (area.y1 - area.y0), 0.0f);
    const float r2 = brush.radius * brush.radius;
    for (std::size_t k = 0; k < _triangles.size(); ++k) {
        const TexelTriangle& t = _triangles[k];
        const Texture::Rect& rect = _rects[k];
        for (int y = rect.y0; y < rect.y1; ++y) {
            float* row = _strength.data() + static_cast<std::size_t>(y - area.y0) * w - area.x0;
            for (int x = rect.x0; x < rect.x1; ++x) {
                const float d2 = TexelDistance2(t, x, y, centre);
                // The negative test is needed, as the -1 for an unreached texel would otherwise
                // count as inside the radius.
                if (d2 < 0 || d2 > r2) continue;
                // The maximum, not the sum, keeps texels on an edge shared by two triangles from
                // being painted twice and makes triangle order irrelevant: 0.3 and 0.8 give 0.8.
                row[x] = std::max(row[x], brush.StrengthAt(d2, pressure));
            }
        }
    }
    ApplyStrengths(_strength, area, brush, threshold, texture, result);
    return result;
}

// Tests neither the radius nor the sphere's box, leaving the falloff entirely to StrengthAt, and
// allocates a buffer for the full texture on each call.
StampResult StampEveryTexel(const PaintSurface& surface, const mat4& model, const PaintBrush& brush,
                            const vec3& centre, float pressure, Texture& texture, std::uint8_t threshold) {
    StampResult result;
    const int width = texture.width(), height = texture.height();
    if (width <= 0 || height <= 0) return result;
    std::vector<float> strength(static_cast<std::size_t>(width) * height, 0.0f);
    for (std::size_t i = 0; i < surface.TriangleCount(); ++i) {
        const TexelTriangle t = MakeTexelTriangle(surface, model, i, width, height);
        const Texture::Rect box = TriangleBox(t, width, height);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const float d2 = TexelDistance2(t, x, y, centre);
                if (d2 < 0) continue;
                float& s = strength[static_cast<std::size_t>(y) * width + x];
                s = std::max(s, brush.StrengthAt(d2, pressure));
            }
    }
    ApplyStrengths(strength, {0, 0, width, height}, brush, threshold, texture, result);
    return result;
}

std::vector<char> CoverageMask(const PaintSurface& surface, const mat4& model, int width, int height,
                               const std::function<bool(const TexelTriangle&)>& accept) {
    std::vector<char> covered(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0);
    for (std::size_t i = 0; i < surface.TriangleCount(); ++i) {
        const TexelTriangle t = MakeTexelTriangle(surface, model, i, width, height);
        // An empty accept takes every triangle with texel area; those without are dropped before
        // it is asked.
        if (t.det == 0.0f || (accept && !accept(t))) continue;
        const Texture::Rect box = TriangleBox(t, width, height);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (TexelCovered(t, x, y)) covered[static_cast<std::size_t>(y) * width + x] = 1;
    }
    return covered;
}

// Alpha is every fourth byte, starting at 3. The comparison is strict as in ApplyTexel, so adding
// countedDelta to an earlier result matches a fresh count.
std::int64_t CountAlphaAbove(const Texture& texture, std::uint8_t threshold) {
    std::int64_t count = 0;
    const auto& pixels = texture.pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] > threshold;
    return count;
}

}  // namespace wb
