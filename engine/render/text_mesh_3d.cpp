/*
 * Turns a caption's text into positioned glyph quads in three passes over one shared list. The
 * first splits the text and stacks the lines downwards, noting each line's first quad and width.
 * The second shifts lines sideways, which has to wait until the widest is known. The last moves
 * the anchor to the origin and scales.
 */
#include "engine/render/text_mesh_3d.h"

#include <algorithm>

namespace wb {

std::vector<CaptionQuad> TextMesh3D::Layout(const CaptionFont& font) const {
    std::vector<CaptionQuad> quads;
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (true) {
        // Empty text still yields one empty line, and a trailing newline adds another, so lines is
        // never empty and lines.size() - 1 below can't wrap around.
        const auto end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const float step = std::max(0.0f, lineSpacing);
    float blockWidth = 0.0f;
    std::vector<std::pair<std::size_t, float>> lineInfo;  // first quad, width
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = quads.size();
        const float width = font.LayoutLine(lines[i], quads);
        // Line i sits with its bottom at -(i + 1) line steps below the top.
        const float bottom = -static_cast<float>(i) * step - 1.0f;
        for (std::size_t q = first; q < quads.size(); ++q) {
            quads[q].min.y += bottom;
            quads[q].max.y += bottom;
        }
        lineInfo.emplace_back(first, width);
        blockWidth = std::max(blockWidth, width);
    }
    // With a step of 1.5, two lines have bottoms at -1 and -2.5, and the height is 2.5.
    const float blockHeight = 1.0f + step * static_cast<float>(lines.size() - 1);
    for (std::size_t i = 0; i < lineInfo.size(); ++i) {
        const std::size_t end = i + 1 < lineInfo.size() ? lineInfo[i + 1].first : quads.size();
        const float slack = blockWidth - lineInfo[i].second;
        const float shift = alignment == CaptionAlignment::Left     ? 0.0f
                            : alignment == CaptionAlignment::Center ? slack * 0.5f
                                                                    : slack;
        for (std::size_t q = lineInfo[i].first; q < end; ++q) {
            quads[q].min.x += shift;
            quads[q].max.x += shift;
        }
    }
    // The block spans x in [0, blockWidth] and y in [-blockHeight, 0]; move
    // the anchor point to the origin.
    const int a = static_cast<int>(anchor);
    // Relies on the enum running row by row, three to a row: MiddleRight is 5, so column 2 gives
    // ax = blockWidth and row 1 gives ay = -blockHeight / 2.
    const float ax = (a % 3) * 0.5f * blockWidth;
    const float ay = -(a / 3) * 0.5f * blockHeight;
    for (CaptionQuad& q : quads) {
        q.min = (q.min - vec2(ax, ay)) * characterSize;
        q.max = (q.max - vec2(ax, ay)) * characterSize;
    }
    return quads;
}

}  // namespace wb
