/*
 * Builds the paint set-up on an object in two passes: first it adds the components switched off
 * and configures them, then it activates them one by one. Everything added goes into one list, in
 * order, and that list is what gets destroyed when an activation fails. The three early checks
 * come before anything is added, so they need no undoing.
 */
#include "engine/paint/make_paintable.h"

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/paint/material_cloner.h"
#include "engine/paint/paintable.h"
#include "engine/paint/paintable_texture.h"
#include "engine/physics/collider.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

namespace {

// Added switched off, so nothing changes before every part is in place.
template <class T>
T& AddDormant(GameObject& object, std::vector<Component*>& added) {
    auto component = std::make_unique<T>();
    component->SetActivateOnCreate(false);
    T& ref = static_cast<T&>(object.AddComponent(std::move(component)));
    added.push_back(&ref);
    return ref;
}

}  // namespace

bool MakeObjectPaintable(GameObject& object, const std::string& textureSlot) {
    if (object.GetComponent<Paintable>()) return true;
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!renderer || !filter || !filter->sharedMesh()) return false;
    const int materialCount = renderer->materialCount();

    std::vector<Component*> added;
    // Only a collider made here joins the list, so a failed set-up leaves one that was already
    // there alone.
    if (!object.GetComponent<Collider>()) {
        MeshCollider& collider = object.AddComponent<MeshCollider>();
        collider.SetSharedMesh(filter->sharedMesh());
        added.push_back(&collider);
    }
    Paintable& paintable = AddDormant<Paintable>(object, added);
    std::vector<MaterialCloner*> cloners;
    std::vector<PaintableTexture*> textures;
    // One cloner per material slot, all activated before the textures: a texture writes into the
    // material it finds in its slot, and by then the cloner has stored the shared one to put back.
    for (int i = 0; i < materialCount; ++i) {
        MaterialCloner& cloner = AddDormant<MaterialCloner>(object, added);
        cloner.SetMaterialIndex(i);
        cloners.push_back(&cloner);
    }
    for (int i = 0; i < materialCount; ++i) {
        PaintableTexture& texture = AddDormant<PaintableTexture>(object, added);
        texture.SetSlot(i, textureSlot);
        textures.push_back(&texture);
    }
    // After the first failure the && skips the remaining Activate calls. An object without
    // materials fails here too, since no texture would take the paint.
    bool ok = materialCount > 0 && paintable.Activate();
    for (MaterialCloner* cloner : cloners) ok = ok && cloner->Activate();
    for (PaintableTexture* texture : textures) ok = ok && texture->Activate();
    if (ok) return true;
    // Newest first, so each part undoes its own change.
    for (auto it = added.rbegin(); it != added.rend(); ++it) object.world().Destroy(**it);
    return false;
}

}  // namespace wb
