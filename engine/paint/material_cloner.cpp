/*
 * Swaps one material slot over to the renderer's own material on activation and puts the
 * remembered shared one back on destruction. The activated flag makes a second Activate harmless
 * and keeps OnDestroy from restoring what was never taken.
 */
#include "engine/paint/material_cloner.h"

#include "engine/render/renderable_mesh.h"

namespace wb {

void MaterialCloner::OnCreate() {
    if (_activateOnCreate) Activate();
}

bool MaterialCloner::Activate() {
    if (_activated) return true;
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer || _materialIndex < 0 || _materialIndex >= renderer->materialCount()) return false;
    // Stored before materialAt is called, so that OnDestroy can put back what the slot held until
    // then.
    _shared = renderer->sharedMaterials()[static_cast<std::size_t>(_materialIndex)];
    if (!_shared || !renderer->materialAt(_materialIndex)) return false;
    _activated = true;
    return true;
}

void MaterialCloner::OnDestroy() {
    if (!_activated) return;
    _activated = false;
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    // The slot count may have shrunk since activation; without this check the write below could
    // run past the end.
    if (!renderer || renderer->isDestroying() || _materialIndex >= renderer->materialCount()) return;
    std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
    materials[static_cast<std::size_t>(_materialIndex)] = _shared;
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace wb
