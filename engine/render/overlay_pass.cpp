#include "engine/render/overlay_pass.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list_2d.h"
#include "engine/render/render_gpu.h"
#include "engine/render/renderer.h"

namespace wb {

void DrawOverlayList(const DrawList2D& list, glm::ivec2 screen, gl::RenderGpu& gpu, RenderStats& stats) {
    if (list.indices.empty() || list.vertices.empty()) return;
    // An index past the vertices would make the GPU read outside the buffer.
    for (std::uint32_t i : list.indices)
        if (i >= list.vertices.size()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by alpha; the target's alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f);
    gpu.color.Use();
    glUniformMatrix4fv(gpu.colorU.viewProjection, 1, GL_FALSE, &pixels[0][0]);
    glBindVertexArray(gpu.overlayVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.overlayVbo.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + gl::RenderGpu::kUnitMain);
    for (const DrawList2D::Batch& b : list.batches) {
        // A batch reaching past the indices is a broken list: skip it rather than read beyond.
        if (b.indexCount == 0 || static_cast<std::size_t>(b.firstIndex) + b.indexCount > list.indices.size())
            continue;
        glBindTexture(GL_TEXTURE_2D, gpu.TextureOf(b.texture, gpu.white.id()));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * 4));
        ++stats.drawCalls;
        ++stats.overlayBatches;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace wb
