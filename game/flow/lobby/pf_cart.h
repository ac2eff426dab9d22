#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/jobs/framework/pf_furniture_base.h"

namespace wb {

// The cart the front customer pushes to the counter, carrying the broken
// furniture of the level that comes next.
class PfCart final : public Component {
    WB_COMPONENT(PfCart)

    void Fields(FieldVisitor& v) override { v("_furnitureParent", _furnitureParent); }

    // Destroys what the cart holds and puts furniture in its place, under the
    // furniture parent with the given local placement (the cart's own object
    // when the parent is unset). Nothing is placed for a null furniture.
    void PlaceFurnitureToRepair(PfFurnitureBase* furniture, const vec3& localPosition,
                                const vec3& localEulerAngle, const vec3& localScale);
    void _DestroyFurniture();

    PfFurnitureBase* furniture() const { return _furniture.get(); }
    GameObject* furnitureParent() const { return _furnitureParent.get(); }

private:
    Ref<GameObject> _furnitureParent;
    Ref<PfFurnitureBase> _furniture;
};

}  // namespace wb
