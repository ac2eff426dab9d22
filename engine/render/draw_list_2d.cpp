/*
 * Collects interface triangles in shared vertex and index arrays. Each add method writes its
 * vertices, then its indices, and last calls Extend, which grows the current batch or starts a new
 * one when the texture changes.
 */
#include "engine/render/draw_list_2d.h"

namespace wb {

void DrawList2D::Extend(const Texture* texture, std::uint32_t count) {
    if (!batches.empty() && batches.back().texture == texture) {
        batches.back().indexCount += count;
    } else {
        // The indices are already in place, so the start is counted back: 12 indices with 6 new
        // ones give firstIndex 6.
        batches.push_back({texture, static_cast<std::uint32_t>(indices.size()) - count, count});
    }
}

void DrawList2D::AddQuad(vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color color, const Texture* texture) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    Extend(texture, 6);
}

void DrawList2D::AddFan(const std::vector<Vertex2D>& polygon, const Texture* texture) {
    // Also keeps the unsigned n - 2 below from wrapping; five points give 3 triangles, 9 indices.
    if (polygon.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    const auto n = static_cast<std::uint32_t>(polygon.size());
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    Extend(texture, (n - 2) * 3);
}

}  // namespace wb
