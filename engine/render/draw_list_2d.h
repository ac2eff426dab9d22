#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace wb {

class Texture;

// Screen-space triangles for the interface, in pixels with the origin at the
// bottom left, batched by texture in submission order (later draws on top).
struct Vertex2D {
    vec2 position;
    vec2 uv;
    Color color;
};

class DrawList2D {
public:
    struct Batch {
        const Texture* texture;  // nullptr draws plain colour
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    // An axis-aligned rectangle.
    void AddQuad(vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color color, const Texture* texture = nullptr);
    // Any convex polygon given in order (radial fills use it).
    void AddFan(const std::vector<Vertex2D>& polygon, const Texture* texture = nullptr);

    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;

private:
    void Extend(const Texture* texture, std::uint32_t count);
};

}  // namespace wb
