#pragma once

#include <glm/vec2.hpp>

namespace wb {

class DrawList2D;
struct RenderStats;

namespace gl {
struct RenderGpu;
}

// Draws the interface's screen-space triangles (pixels, origin bottom left)
// over whatever is in the bound target, batch by batch in order.
void DrawOverlayList(const DrawList2D& list, glm::ivec2 screen, gl::RenderGpu& gpu, RenderStats& stats);

}  // namespace wb
