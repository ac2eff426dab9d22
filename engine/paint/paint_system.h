#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/paint/paint_brush.h"
#include "engine/paint/texel_stamp.h"

namespace wb {

class Paintable;

// The world's paintables and the one stamper they share.
class PaintSystem final : public WorldService {
public:
    // The world's system, made on first use.
    static PaintSystem& Of(World& world);

    void Add(Paintable& paintable);
    void Remove(const Paintable& paintable);

    // Stamps into every active paintable whose drawn box the sphere meets,
    // with each one's placement of this moment. Returns the textures changed.
    int Stamp(const PaintBrush& brush, const vec3& centre, float pressure = 1.0f);

    std::size_t PaintableCount() const { return _paintables.size(); }

private:
    std::vector<Ref<Paintable>> _paintables;
    TexelStamper _stamper;
};

}  // namespace wb
