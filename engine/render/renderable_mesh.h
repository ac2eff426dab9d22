#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace wb {

// The mesh an object shows (with a MeshRenderer on the same object).
class MeshFilter final : public Component {
    WB_COMPONENT(MeshFilter)

    void Fields(FieldVisitor& v) override { v("mesh", _mesh); }

    // The mesh as assigned; other objects may show the same one.
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _ownsMesh = false;
    }
    // This object's own mesh: the first call copies the shared one (or makes
    // an empty mesh), so changing it leaves every other object alone.
    Mesh& mesh();
    bool ownsMesh() const { return _ownsMesh; }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _ownsMesh = false;
};

// Draws the MeshFilter's mesh on the same object, material i on sub-mesh i.
// Materials past the last sub-mesh draw the last sub-mesh again on top
// (an overlay material added to a renderer works that way); sub-meshes
// without a material are not drawn.
class MeshRenderer final : public Component {
    WB_COMPONENT(MeshRenderer)

    void Fields(FieldVisitor& v) override { v("materials", _materials); }

    // ---- shared materials: the assets as assigned ----
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material (or adds it to an empty list).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void AddSharedMaterial(std::shared_ptr<Material> material);
    int materialCount() const { return static_cast<int>(_materials.size()); }

    // ---- own instances: changed without touching other renderers ----
    // The first material as this renderer's own copy (made on first use);
    // nullptr when there is none.
    Material* material();
    // Every material as an own copy.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Own copy of slot i, or nullptr when out of range or empty.
    Material* materialAt(int index);
    bool isInstance(int index) const;

    // World-space box of the mesh under the object's transform (zero size
    // at the object's position when there is no mesh).
    Bounds worldBounds() const;
    // The mesh of the MeshFilter on the same object, or nullptr.
    const Mesh* drawnMesh() const;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<char> _instanced;  // one flag per slot
};

// The box around the eight corners of a local box under a matrix.
Bounds TransformBounds(const Bounds& local, const mat4& matrix);

}  // namespace wb
