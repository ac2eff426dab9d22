#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/paint/paint_brush.h"
#include "engine/render/texture.h"

namespace wb {

// The part of a mesh drawn with one texture: positions in the mesh's own
// space, the first texture-coordinate channel and index triples.
struct PaintSurface {
    const std::vector<vec3>& vertices;
    const std::vector<vec2>& uvs;
    const std::vector<std::uint32_t>& triangles;

    std::size_t TriangleCount() const { return triangles.size() / 3; }
};

// What one stamp did to one texture.
struct StampResult {
    Texture::Rect changed;          // texels written
    std::int64_t countedDelta = 0;  // change of the texels above the threshold
};

// One triangle in texel space (uv times the texture size) with its corners
// in the world.
struct TexelTriangle {
    vec2 t0, t1, t2;
    vec3 w0, w1, w2;
    float det = 0;  // twice the signed texel area; 0 for a triangle without area
    // Inward unit normals of the edges t0-t1, t1-t2, t2-t0: a texel centre
    // far outside one edge is turned away before any closest-point search.
    vec2 n01{0.0f}, n12{0.0f}, n20{0.0f};
};

// The triangle number `index` of the surface under the model matrix, for a
// texture of the given size.
TexelTriangle MakeTexelTriangle(const PaintSurface& surface, const mat4& model, std::size_t index, int width,
                                int height);

// The squared world distance from `centre` of the surface point that maps to
// texel (x, y) through this triangle: the triangle's point nearest to the
// texel's centre in texel space, when it lies within the texel's square.
// Negative when the triangle does not reach the texel. Both the stamp and the
// brute-force reference decide by this one rule, so they agree texel for texel.
float TexelDistance2(const TexelTriangle& triangle, int x, int y, const vec3& centre);

// Whether the triangle reaches texel (x, y) at all.
bool TexelCovered(const TexelTriangle& triangle, int x, int y);

// Writes one texel of strength s (0 < s <= 1); returns +1, 0 or -1 as the
// texel crosses the counting threshold.
int ApplyTexel(std::uint8_t* texel, float strength, const PaintBrush& brush, std::uint8_t threshold);

// Stamps a sphere brush into a texture. A texel changes when any triangle
// reaches it with a surface point inside the sphere; where several do
// (mirrored texture coordinates), the strongest counts once.
class TexelStamper {
public:
    // Only the candidate triangles are visited, each over the texels the
    // sphere can reach on its plane.
    StampResult Stamp(const PaintSurface& surface, const mat4& model,
                      std::span<const std::uint32_t> candidates, const PaintBrush& brush, const vec3& centre,
                      float pressure, Texture& texture, std::uint8_t threshold);

private:
    std::vector<TexelTriangle> _triangles;
    std::vector<Texture::Rect> _rects;
    std::vector<float> _strength;
};

// The brute-force reference: every texel of every triangle's box against the
// sphere. For tests and benchmarks.
StampResult StampEveryTexel(const PaintSurface& surface, const mat4& model, const PaintBrush& brush,
                            const vec3& centre, float pressure, Texture& texture, std::uint8_t threshold);

// The texels some triangle of the surface reaches, one flag per texel (row
// 0 first); a triangle counts only when `accept` takes it.
std::vector<char> CoverageMask(const PaintSurface& surface, const mat4& model, int width, int height,
                               const std::function<bool(const TexelTriangle&)>& accept);

// Texels above the threshold, counted afresh.
std::int64_t CountAlphaAbove(const Texture& texture, std::uint8_t threshold);

}  // namespace wb
