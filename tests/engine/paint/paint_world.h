/*
 * Sets up painted objects for the paint tests. MakePaintableObject builds the mesh, renderer and
 * paint layer in one call, and LayerOf fetches that layer afterwards for checking its pixels and
 * counters.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/paint/paintable.h"
#include "engine/paint/paintable_texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"

namespace wb::test {

// An object showing the mesh with one material, made paintable on its
// overlay as a template would set it up.
inline GameObject& MakePaintableObject(World& world, const std::string& name, Mesh mesh,
                                       int textureSize = 128, Color fill = Color::Clear()) {
    GameObject& object = world.CreateObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Color::White()));
    object.AddComponent<Paintable>();
    auto texture = std::make_unique<PaintableTexture>();
    texture->SetActivateOnCreate(false);
    texture->SetLayer(textureSize, fill);
    // The layer is configured before the object takes ownership of it, and activated by hand once
    // the mesh and renderer are in place.
    auto& added = static_cast<PaintableTexture&>(object.AddComponent(std::move(texture)));
    added.Activate();
    return object;
}

// Precondition: the object has a PaintableTexture, because the pointer is dereferenced unchecked.
inline PaintableTexture& LayerOf(GameObject& object) {
    return *object.GetComponent<PaintableTexture>();
}

}  // namespace wb::test
