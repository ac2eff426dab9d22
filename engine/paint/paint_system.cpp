/*
 * Holds the world's list of activated paintables and passes each stamp on to those it can reach.
 * The list keeps Refs, so an entry whose paintable has died reads as null and is dropped on the
 * next Add, Remove or effective Stamp. A cheap box test comes first, so distant objects never get
 * to the triangle work.
 */
#include "engine/paint/paint_system.h"

#include <algorithm>

#include "engine/paint/paintable.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

PaintSystem& PaintSystem::Of(World& world) {
    if (PaintSystem* system = world.GetService<PaintSystem>()) return *system;
    return world.AddService<PaintSystem>();
}

void PaintSystem::Add(Paintable& paintable) {
    // Removing first keeps each paintable in the list once, so a repeated Add cannot make a stamp
    // apply twice.
    Remove(paintable);
    _paintables.emplace_back(&paintable);
}

void PaintSystem::Remove(const Paintable& paintable) {
    std::erase_if(_paintables, [&](const Ref<Paintable>& p) { return !p || p.get() == &paintable; });
}

int PaintSystem::Stamp(const PaintBrush& brush, const vec3& centre, float pressure) {
    if (!(brush.radius > 0)) return 0;
    int changed = 0;
    // A copy: a stamp never adds or removes paintables, but a list entry
    // that died is dropped on the way.
    std::erase_if(_paintables, [](const Ref<Paintable>& p) { return !p; });
    for (const Ref<Paintable>& ref : _paintables) {
        Paintable* paintable = ref.get();
        if (!paintable || !paintable->isActiveAndEnabled()) continue;
        const MeshRenderer* renderer = paintable->gameObject().GetComponent<MeshRenderer>();
        if (!renderer) continue;
        const Bounds box = renderer->worldBounds();
        // The box point closest to the centre; a centre inside the box is its own nearest point,
        // at distance 0.
        const vec3 nearest = glm::clamp(centre, box.min, box.max);
        // Slightly more than the radius, so rounding does not drop a box the sphere just touches:
        // radius 0.1 gives 0.10002. Both sides of the test are squared, which saves a root.
        const float reach = brush.radius * (1.0f + 1e-4f) + 1e-5f;
        if (glm::dot(nearest - centre, nearest - centre) > reach * reach) continue;
        changed += paintable->Stamp(brush, centre, pressure, _stamper);
    }
    return changed;
}

}  // namespace wb
