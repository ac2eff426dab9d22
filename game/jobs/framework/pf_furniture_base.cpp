/*
 * Gathers the deformations under a piece of furniture when it is created and adds their modifiers
 * when it starts. Callers get a list filtered afresh on each call.
 */
#include "game/jobs/framework/pf_furniture_base.h"

namespace wb {

void PfFurnitureBase::OnCreate() {
    _deformoRuntimes.clear();
    // FurnitureDeformation is no component itself, so each is held through its Component side and
    // cast back in DeformoRuntimes.
    for (FurnitureDeformation* deformation : gameObject().GetComponentsInChildren<FurnitureDeformation>())
        _deformoRuntimes.emplace_back(dynamic_cast<Component*>(deformation));
}

void PfFurnitureBase::OnStart() {
    for (FurnitureDeformation* deformation : DeformoRuntimes()) deformation->AddModifier();
}

std::vector<FurnitureDeformation*> PfFurnitureBase::DeformoRuntimes() const {
    std::vector<FurnitureDeformation*> alive;
    for (const Ref<Component>& ref : _deformoRuntimes) {
        Component* component = ref.get();
        // Also those on their way out this frame.
        if (!component || component->isDestroying() || component->gameObject().isDestroying()) continue;
        if (auto* deformation = dynamic_cast<FurnitureDeformation*>(component)) alive.push_back(deformation);
    }
    return alive;
}

}  // namespace wb
