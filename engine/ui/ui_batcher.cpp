/*
 * Reorders drawn elements so that those sharing a texture come together without changing what
 * covers what. Order sorts elements into a screen grid in their original sequence, derives each
 * one's level from the earlier elements it overlaps, and sorts by level and texture. The buffers
 * are members that survive between calls, so the returned reference holds only until the next call
 * on the same batcher.
 */
#include "engine/ui/ui_batcher.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wb {

namespace {
constexpr float kCellSize = 128;  // pixels
constexpr int kMaxCellsPerAxis = 64;
}  // namespace

std::vector<std::uint32_t> BatchOrder(std::span<const BatchElement> elements) {
    Batcher batcher;
    return batcher.Order(elements);
}

const std::vector<std::uint32_t>& Batcher::Order(std::span<const BatchElement> elements) {
    const std::size_t n = elements.size();
    std::vector<std::uint32_t>& order = _order;
    order.resize(n);
    std::iota(order.begin(), order.end(), 0u);
    if (n < 2) return order;

    // A coarse grid over everything drawn, so each element only meets the
    // earlier ones near it.
    UiRect all = elements[0].bounds;
    for (const BatchElement& e : elements) {
        all.min = glm::min(all.min, e.bounds.min);
        all.max = glm::max(all.max, e.bounds.max);
    }
    // At least one pixel each way, so the cell size is never zero when cellRange divides by it.
    const vec2 extent = glm::max(all.size(), vec2(1));
    // 1920 pixels give 15 columns of 128. Beyond 64 * 128 = 8192 pixels the cells grow instead of
    // their number.
    const int cols = std::clamp(static_cast<int>(std::ceil(extent.x / kCellSize)), 1, kMaxCellsPerAxis);
    const int rows = std::clamp(static_cast<int>(std::ceil(extent.y / kCellSize)), 1, kMaxCellsPerAxis);
    const vec2 cell = extent / vec2(cols, rows);
    auto& grid = _grid;
    for (auto& cellItems : grid) cellItems.clear();
    if (grid.size() < static_cast<std::size_t>(cols) * rows)
        grid.resize(static_cast<std::size_t>(cols) * rows);
    auto cellRange = [&](const UiRect& r, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(static_cast<int>((r.min.x - all.min.x) / cell.x), 0, cols - 1);
        y0 = std::clamp(static_cast<int>((r.min.y - all.min.y) / cell.y), 0, rows - 1);
        x1 = std::clamp(static_cast<int>((r.max.x - all.min.x) / cell.x), 0, cols - 1);
        y1 = std::clamp(static_cast<int>((r.max.y - all.min.y) / cell.y), 0, rows - 1);
    };

    std::vector<std::uint32_t>& level = _level;
    std::vector<std::uint32_t>& seen = _seen;
    level.assign(n, 0);
    // UINT32_MAX matches no element index. An entry equal to i means that element was already met
    // in another cell.
    seen.assign(n, UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i) {
        const BatchElement& e = elements[i];
        int x0, y0, x1, y1;
        cellRange(e.bounds, x0, y0, x1, y1);
        std::uint32_t lv = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (std::uint32_t j : grid[static_cast<std::size_t>(y) * cols + x]) {
                    if (seen[j] == i) continue;
                    seen[j] = i;
                    if (!e.bounds.Overlaps(elements[j].bounds)) continue;
                    // With A on texture 0, B on texture 1 over A, and C on texture 0 apart from
                    // both, the levels are 0, 1, 0 and the order becomes A, C, B.
                    lv = std::max(lv, level[j] + (elements[j].texture == e.texture ? 0u : 1u));
                }
            }
        }
        level[i] = lv;
        // Entered only after its level is known, so the grid holds nothing but earlier elements.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) grid[static_cast<std::size_t>(y) * cols + x].push_back(i);
    }

    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (level[a] != level[b]) return level[a] < level[b];
        return elements[a].texture < elements[b].texture;
    });
    return order;
}

}  // namespace wb
