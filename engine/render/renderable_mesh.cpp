/*
 * Keeps meshes and materials shared between objects until someone asks for a changeable one, and
 * then swaps in a private copy. A flag beside each pointer records whether the copy has been made,
 * and assigning a new shared asset clears it. The bounds functions turn a mesh's local box into
 * the world box used for culling and sorting.
 */
#include "engine/render/renderable_mesh.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace wb {

Mesh& MeshFilter::mesh() {
    if (!_ownsMesh) {
        // The copy is made even if nobody else holds the mesh, since only the flag is consulted.
        // Later calls return the same mesh until SetSharedMesh clears the flag.
        _mesh = _mesh ? std::make_shared<Mesh>(*_mesh) : std::make_shared<Mesh>();
        _ownsMesh = true;
    }
    return *_mesh;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _instanced.assign(_materials.size(), 0);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        AddSharedMaterial(std::move(material));
        return;
    }
    _materials.front() = std::move(material);
    // The flags may be shorter than the material list, and front() on an empty vector is
    // undefined. The other slots keep their copies and flags.
    _instanced.resize(_materials.size(), 0);
    _instanced.front() = 0;
}

void MeshRenderer::AddSharedMaterial(std::shared_ptr<Material> material) {
    _materials.push_back(std::move(material));
    _instanced.resize(_materials.size(), 0);
}

Material* MeshRenderer::materialAt(int index) {
    if (index < 0 || index >= materialCount()) return nullptr;
    // Settings loaded or copied from a template leave the flags behind.
    _instanced.resize(_materials.size(), 0);
    auto& slot = _materials[static_cast<std::size_t>(index)];
    if (!slot) return nullptr;
    // Copies once per slot, so repeated calls give the same pointer until the slot is assigned
    // again.
    if (!_instanced[static_cast<std::size_t>(index)]) {
        slot = std::make_shared<Material>(*slot);
        _instanced[static_cast<std::size_t>(index)] = 1;
    }
    return slot.get();
}

Material* MeshRenderer::material() {
    return materialAt(0);
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (int i = 0; i < materialCount(); ++i) materialAt(i);
    return _materials;
}

// Tests against the flags rather than the materials, so a slot whose flag does not exist yet
// counts as shared.
bool MeshRenderer::isInstance(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _instanced.size() &&
           _instanced[static_cast<std::size_t>(index)] != 0;
}

const Mesh* MeshRenderer::drawnMesh() const {
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const mat4 m = transform().localToWorldMatrix();
    const Mesh* mesh = drawnMesh();
    if (!mesh || mesh->VertexCount() == 0) {
        const vec3 p(m[3]);
        return {p, p};
    }
    return TransformBounds(mesh->GetBounds(), m);
}

Bounds TransformBounds(const Bounds& local, const mat4& m) {
    // Arvo's method: centre and extent through the absolute matrix.
    const vec3 c = vec3(m * vec4(local.Center(), 1.0f));
    const vec3 e = local.Size() * 0.5f;
    // glm indexes m[col][row]. A quarter turn about z takes the half extent (2, 1, 0.5) to (1, 2,
    // 0.5); the absolute values stop negative terms from shrinking the box.
    vec3 out(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += std::abs(m[col][row]) * e[col];
    return {c - out, c + out};
}

}  // namespace wb
