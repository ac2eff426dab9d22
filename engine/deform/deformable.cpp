#include "engine/deform/deformable.h"

#include "engine/core/game_object.h"
#include "engine/deform/deform_workers.h"
#include "engine/deform/modifier.h"
#include "engine/deform/point_blocks.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

namespace {

bool Runs(const Modifier& m) {
    return m.enabled() && !m.isDestroying();
}

}  // namespace

void Deformable::SetSourceMesh(std::shared_ptr<Mesh> mesh) {
    _source = std::move(mesh);
    _dirty = true;
}

const std::shared_ptr<Mesh>& Deformable::deformedMesh() {
    _Bind();
    return _deformed;
}

bool Deformable::SetBase(std::vector<vec3> positions) {
    _Bind();
    if (!_deformed || positions.size() != _baseVertices.size()) return false;
    _baseVertices = std::move(positions);
    _dirty = true;
    return true;
}

void Deformable::SetRecalculateNormals(bool recalculate) {
    if (_recalculateNormals == recalculate) return;
    _recalculateNormals = recalculate;
    _dirty = true;
}

void Deformable::SetRecalculateTangents(bool recalculate) {
    if (_recalculateTangents == recalculate) return;
    _recalculateTangents = recalculate;
    _dirty = true;
}

std::vector<Modifier*> Deformable::activeModifiers() const {
    std::vector<Modifier*> out;
    const GameObject& owner = gameObject();
    for (std::size_t i = 0; i < owner.componentCount(); ++i) {
        auto* m = dynamic_cast<Modifier*>(&owner.component(i));
        if (m && Runs(*m)) out.push_back(m);
    }
    return out;
}

bool Deformable::Refresh() {
    if (!_IsEvaluator()) return false;
    _Bind();
    if (!_dirty && !_StackChanged()) return false;
    _Run();
    return true;
}

void Deformable::Evaluate() {
    if (!_IsEvaluator()) return;
    _Bind();
    _Run();
}

bool Deformable::_IsEvaluator() const {
    return gameObject().GetComponent<Deformable>() == this;
}

void Deformable::_Bind() {
    MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    const bool remake = (filter && _FollowFilter(*filter)) || _source != _boundSource || !_bound;
    if (remake) {
        _bound = true;
        _boundSource = _source;
        _deformed = _source ? std::make_shared<Mesh>(*_source) : nullptr;
        _TakeBaseFrom(_deformed ? *_deformed : Mesh{});
        _writtenVersion = _deformed ? _deformed->Version() : 0;
        _shown = _deformed;
        if (filter) filter->SetSharedMesh(_deformed);
        _dirty = true;
        return;
    }
    if (_deformed && _deformed->Version() != _writtenVersion) {
        // Changed from outside. Positions are ours to write, but a new vertex
        // count means the mesh was rebuilt, and the old base no longer fits it.
        if (_deformed->VertexCount() != _baseVertices.size()) _TakeBaseFrom(*_deformed);
        _normalPass.Forget();
        _writtenVersion = _deformed->Version();
        _dirty = true;
    }
}

bool Deformable::_FollowFilter(MeshFilter& filter) {
    const std::shared_ptr<Mesh>& shown = filter.sharedMesh();
    if (shown == _deformed) return false;
    if (!_bound && !shown) return false;  // nothing shown yet: show our own source
    if (shown && shown == _shown) {
        // A fresh copy of an object: the filter still shows the original's
        // deformed mesh, and the source that came along is the base.
        return true;
    }
    if (shown && _deformed && shown->Vertices() == _deformed->Vertices()) {
        // The filter made our mesh its own copy: keep deforming that one.
        _deformed = shown;
        _shown = shown;
        _writtenVersion = shown->Version();
        return false;
    }
    // A new mesh for the object (or none): the new source.
    _source = shown;
    return true;
}

void Deformable::_TakeBaseFrom(const Mesh& mesh) {
    _baseVertices = mesh.Vertices();
    _baseNormals = mesh.Normals();
    _baseTangents = mesh.Tangents();
    _normalPass.Forget();
}

bool Deformable::_StackChanged() const {
    std::size_t k = 0;
    const GameObject& owner = gameObject();
    for (std::size_t i = 0; i < owner.componentCount(); ++i) {
        const auto* m = dynamic_cast<const Modifier*>(&owner.component(i));
        if (!m || !Runs(*m)) continue;
        if (k >= _stack.size() || _stack[k].modifier.get() != m || _stack[k].revision != m->revision())
            return true;
        ++k;
    }
    return k != _stack.size();
}

void Deformable::_RememberStack() {
    _stack.clear();
    for (Modifier* m : activeModifiers()) _stack.push_back({Ref<Modifier>(m), m->revision()});
}

void Deformable::_Run() {
    _RememberStack();
    _dirty = false;
    if (!_deformed) return;
    _work.assign(_baseVertices.begin(), _baseVertices.end());
    // Large meshes are shared out between the world's worker threads, if it has them.
    WorkerPool* workers = _work.size() >= kParallelPoints ? DeformWorkers::Find(world()) : nullptr;
    for (const StackEntry& e : _stack)
        if (Modifier* m = e.modifier.get()) m->Apply(_work, _baseVertices, workers);
    const bool moved = _work != _baseVertices;

    Mesh& mesh = *_deformed;
    mesh.SetVertices(_work);  // recomputes the bounds
    // An unmoved shape keeps the source's normals, which may be authored.
    const bool reshaped = moved || _baseNormals.empty();
    if (_recalculateNormals && reshaped) {
        _normalPass.Compute(mesh, _work, workers, _normals);
        mesh.SetNormals(_normals);
    } else {
        mesh.SetNormals(_baseNormals);
    }
    if (_recalculateTangents && reshaped) {
        mesh.RecalculateTangents();
    } else {
        mesh.SetTangents(_baseTangents);
    }
    _writtenVersion = mesh.Version();
    ++_evaluations;
}

}  // namespace wb
