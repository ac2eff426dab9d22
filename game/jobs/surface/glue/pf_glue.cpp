/*
 * Flattens a blob by blending its vertices between a round and a flat set. OnCreate reads the mesh
 * once and prepares both sets; Initialize restores the round one, StartMelting raises a flag, and
 * OnUpdate blends until the melting time is over. Without a collider or mesh _valid stays false,
 * and no vertex is written.
 */
#include "game/jobs/surface/glue/pf_glue.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

void PfGlue::OnCreate() {
    if (!_collider) _collider = Ref<Collider>(gameObject().GetComponent<Collider>());
    if (!_collider) return;
    _originalLocalScale = transform().localScale();
    if (!_meshFilter) _meshFilter = Ref<MeshFilter>(gameObject().GetComponent<MeshFilter>());
    MeshFilter* filter = _meshFilter.get();
    if (!filter || !filter->sharedMesh()) return;
    // The filter's own mesh is changed, not the shared one, so each blob melts by itself.
    _mesh = &filter->mesh();
    _originalVertices = _mesh->Vertices();
    _displaceVertics = _originalVertices;
    _targetVertices.clear();
    _targetVertices.reserve(_originalVertices.size());
    // A vertex at (0.5, 1, 0) gets the target (1, 0.05, 0).
    for (const vec3& v : _originalVertices) _targetVertices.emplace_back(2 * v.x, 0.05f * v.y, 2 * v.z);
    _valid = true;
}

void PfGlue::Initialize() {
    _flagDoUpdate = false;
    _elapsed = 0;
    if (!_valid || !_meshFilter) return;
    _displaceVertics = _originalVertices;
    _mesh->SetVertices(_originalVertices);
    SetEnableCollider(true);
}

bool PfGlue::EnableCollider() const {
    const Collider* collider = _collider.get();
    return collider && collider->enabled();
}

void PfGlue::SetEnableCollider(bool enabled) {
    if (Collider* collider = _collider.get()) collider->SetEnabled(enabled);
}

float PfGlue::MeltProgress() const {
    return _meltingTime > 0 ? std::clamp(_elapsed / _meltingTime, 0.0f, 1.0f) : (_elapsed > 0 ? 1.0f : 0.0f);
}

void PfGlue::OnUpdate() {
    if (!_flagDoUpdate || !_valid || !_meshFilter) return;
    _elapsed += world().time().deltaTime;
    const float t = _meltingTime > 0 ? std::clamp(_elapsed / _meltingTime, 0.0f, 1.0f) : 1.0f;
    // Blending starts from the original vertices each time, not from the last result, so the shape
    // depends only on the elapsed time.
    for (std::size_t i = 0; i < _displaceVertics.size(); ++i)
        _displaceVertics[i] = glm::mix(_originalVertices[i], _targetVertices[i], t);
    _mesh->SetVertices(_displaceVertics);
    // The flag drops after the blend at t = 1 is written, so the blob ends exactly flat.
    if (t >= 1) _flagDoUpdate = false;
}

}  // namespace wb
