/*
 * Moves the vertices near a path between a closed and an opened position as a sew position runs
 * along it. _CalculateVertexByPath picks those vertices from the source mesh and stores both ends
 * of each one's travel, sorted by path time. SetSewPosition then blends between the ends into
 * _displacedVertex, a full copy of the mesh's vertices, and Map hands that copy to the modifier
 * stack. ForceAwake has to fill the copy first, because SetSewPosition skips any vertex that lies
 * outside it.
 */
#include "engine/deform/sew/pf_plio_sew.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/deform/deformable.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"

namespace wb {
namespace {

float Clamp01(float value) {
    // Written as a negated comparison so that NaN also gives 0; a plain value < 0 test would let
    // it through.
    if (!(value >= 0.0f)) return 0.0f;
    return std::min(value, 1.0f);
}

}  // namespace

void PfPlioSew::Fields(FieldVisitor& v) {
    VertexModifier::Fields(v);
    v("_pathObject", _pathObject);
    v("_amount", _amount);
    v("_distanceForVertexFromPath", _distanceForVertexFromPath);
    v("_curveMagnifier", _curveMagnifier);
    v("SewMode", SewMode);
    v("_sewingEffectPortion", _sewingEffectPortion);
    v("_sewCompleted", _sewCompleted);
}

void PfPlioSew::OnCreate() {
    // The curve is filled in before ForceAwake, which may already evaluate it for the opened
    // positions.
    if (_curveMagnifier.empty()) _curveMagnifier = AnimationCurve::Linear(0, 1, 1, 1);
    ForceAwake();
}

void PfPlioSew::SetPath(PathComponent* path) {
    _pathObject = Ref<PathComponent>(path);
    _CalculateVertexByPath();
}

void PfPlioSew::SetDistanceForVertexFromPath(float distance) {
    // The negated test turns away NaN as well as negative distances.
    if (!(distance >= 0.0f)) return;
    _distanceForVertexFromPath = distance;
    _CalculateVertexByPath();
}

std::optional<vec3> PfPlioSew::OpenedPosition(int vertex) const {
    const auto found = _movingVertexTarget_Opened.find(vertex);
    if (found == _movingVertexTarget_Opened.end()) return std::nullopt;
    return found->second;
}

std::optional<vec3> PfPlioSew::ClosedPosition(int vertex) const {
    const auto found = _movingVertexOriginal_Closed.find(vertex);
    if (found == _movingVertexOriginal_Closed.end()) return std::nullopt;
    return found->second;
}

std::optional<vec3> PfPlioSew::DisplacedPosition(int vertex) const {
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= _displacedVertex.size()) return std::nullopt;
    return _displacedVertex[static_cast<std::size_t>(vertex)];
}

const Mesh* PfPlioSew::_SharedMesh() {
    GameObject& object = gameObject();
    if (Deformable* stack = object.GetComponent<Deformable>()) {
        stack->deformedMesh();
        if (const Mesh* source = stack->sourceMesh().get()) return source;
    }
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

void PfPlioSew::ForceAwake() {
    // The flag is set only once a mesh was found, so a call made before there is one changes
    // nothing and a later call can still succeed.
    if (_displacedMade) return;
    const Mesh* mesh = _SharedMesh();
    if (!mesh) return;
    _displacedVertex = mesh->Vertices();
    _displacedMade = true;
    _CalculateVertexByPath();
}

void PfPlioSew::_CalculateVertexByPath() {
    _sortedVertex.clear();
    _movingVertexTarget_Opened.clear();
    _movingVertexOriginal_Closed.clear();
    const PathComponent* path = _pathObject.get();
    // The three containers are already empty here, so leaving early means no vertex moves and
    // SetSewPosition writes no positions.
    if (!path || !gameObject().GetComponent<MeshFilter>()) return;
    const Mesh* mesh = _SharedMesh();
    if (!mesh) return;
    const Transform& t = transform();
    const mat4 toWorld = t.localToWorldMatrix();
    const auto& vertices = mesh->Vertices();
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const vec3 world = vec3(toWorld * vec4(vertices[k], 1));
        // Measured in world space, so the object's scale counts: at scale 2, a vertex 0.04 mesh
        // units from the path is 0.08 away. The limit itself is included.
        if (glm::distance(world, path->ClosestPoint(world)) <= _distanceForVertexFromPath)
            _movingVertexOriginal_Closed[static_cast<int>(k)] = vertices[k];
    }
    const mat4 toLocal = glm::inverse(toWorld);
    _sortedVertex.reserve(_movingVertexOriginal_Closed.size());
    for (const auto& [k, closed] : _movingVertexOriginal_Closed) {
        const float time = path->ClosestPosition(vec3(toWorld * vec4(closed, 1)));
        // The normal is a direction: the object's place must not turn it.
        vec3 direction = vec3(toLocal * vec4(path->NormalAt(time), 0));
        const float length = glm::length(direction);
        // A zero or non-finite normal becomes a zero direction, which leaves the opened position
        // equal to the closed one instead of spreading NaN into the mesh.
        direction = length > 0.0f && std::isfinite(length) ? direction / length : vec3(0.0f);
        _sortedVertex.push_back({k, time, direction});
    }
    // The map is walked in no fixed order, so equal path times fall back to the vertex index to
    // keep the result repeatable.
    std::sort(_sortedVertex.begin(), _sortedVertex.end(),
              [](const MovableVertexInfo& a, const MovableVertexInfo& b) {
                  return a.timeAtPath < b.timeAtPath ||
                         (a.timeAtPath == b.timeAtPath && a.vertexIndex < b.vertexIndex);
              });
    // Amount and curve are baked in here: with _amount 0.1 and a curve value of 1, a vertex opens
    // by 0.1 mesh units. Their setters only store a value, so it shows after the next
    // recalculation and SetSewPosition.
    for (const MovableVertexInfo& info : _sortedVertex)
        _movingVertexTarget_Opened[info.vertexIndex] =
            _movingVertexOriginal_Closed[info.vertexIndex] +
            info.moveDirection * _amount * _curveMagnifier.Evaluate(info.timeAtPath);
    MarkChanged();
}

void PfPlioSew::SetSewPosition(float position) {
    const float p = Clamp01(position);
    const bool closing = SewMode == MeshSewMode::CloseByNiddle;
    for (const MovableVertexInfo& info : _sortedVertex) {
        const auto k = static_cast<std::size_t>(info.vertexIndex);
        if (k >= _displacedVertex.size()) continue;
        const vec3& closed = _movingVertexOriginal_Closed[info.vertexIndex];
        const vec3& opened = _movingVertexTarget_Opened[info.vertexIndex];
        // "Sewn" means the state behind the sew position, whichever way the mode runs: opened for
        // OpenByKnife, closed for CloseByNiddle.
        const vec3& sewn = closing ? closed : opened;
        const vec3& unsewn = closing ? opened : closed;
        const float t = info.timeAtPath;
        vec3 result;
        // The two ends are settled first. Otherwise, at p = 0, a vertex at t = 0 would count as
        // sewn and those within the soft edge would already have moved.
        if (p <= 0.0f) {
            result = unsewn;
        } else if (p >= 1.0f) {
            result = sewn;
        } else if (t <= p) {
            result = sewn;
        } else if (t > p + _sewingEffectPortion || !(_sewingEffectPortion > 0.0f)) {
            result = unsewn;
        } else {
            // With p = 0.5 and a portion of 0.3, t = 0.65 gives 1 - 0.15 / 0.3 = 0.5, halfway; t =
            // 0.4 is fully sewn and t = 0.9 untouched. A portion of zero or less never gets to
            // this division.
            result = glm::mix(unsewn, sewn, Clamp01(1.0f - (t - p) / _sewingEffectPortion));
        }
        _displacedVertex[k] = result;
    }
    _sewCompleted = p;
    MarkChanged();
}

vec3 PfPlioSew::Map(int index, const vec3& current) const {
    // A vertex outside the copy passes through unchanged. For the others the stored position
    // replaces current, so what earlier modifiers did to them is dropped.
    if (index < 0 || static_cast<std::size_t>(index) >= _displacedVertex.size()) return current;
    return _displacedVertex[static_cast<std::size_t>(index)];
}

}  // namespace wb
