#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "engine/deform/vertex_modifier.h"
#include "engine/path/path_component.h"

namespace wb {

struct EnumEntry;
class Mesh;

// What sewing does to a seam: OpenByKnife cuts it open as the position
// grows, CloseByNiddle closes an open seam.
enum class MeshSewMode : std::int32_t {
    OpenByKnife = 0,
    CloseByNiddle = 1,
};

template <class Entry = EnumEntry>
constexpr auto EnumEntries(MeshSewMode) {
    return std::array<Entry, 2>{{{"OpenByKnife", 0}, {"CloseByNiddle", 1}}};
}

// A vertex that moves with the seam: where along the path it lies and the
// unit direction (mesh space) it opens along.
struct MovableVertexInfo {
    std::int32_t vertexIndex = 0;
    float timeAtPath = 0;
    vec3 moveDirection{0.0f};
};

// A seam in a mesh. Every vertex within _distanceForVertexFromPath (world
// units) of the path moves between its modelled (closed) position and an
// open one, pushed along the path's normal by _amount x the curve at its
// path position. SetSewPosition(p) sews the seam from the path's start up to
// p, with a soft edge _sewingEffectPortion long ahead of p.
//
// The vertex set is found when the modifier is created and again when the
// path or the distance changes, never per frame.
class PfPlioSew final : public VertexModifier {
    WB_COMPONENT(PfPlioSew)

    void Fields(FieldVisitor& v) override;
    std::string_view modifierName() const override { return "Sew Mesh"; }
    std::string_view helpPage() const override { return "SewMesh.htm"; }

    PathComponent* Path() const { return _pathObject.get(); }
    // Finds the moving vertices again.
    void SetPath(PathComponent* path);
    float Amount() const { return _amount; }
    void SetAmount(float amount) { _amount = amount; }
    float DistanceForVertexFromPath() const { return _distanceForVertexFromPath; }
    // A negative distance is ignored; any other finds the vertices again.
    void SetDistanceForVertexFromPath(float distance);
    const AnimationCurve& CurveMagnifier() const { return _curveMagnifier; }
    void SetCurveMagnifier(const AnimationCurve& curve) { _curveMagnifier = curve; }
    float SewingEffectPortion() const { return _sewingEffectPortion; }
    void SetSewingEffectPortion(float portion) { _sewingEffectPortion = portion; }
    const std::vector<MovableVertexInfo>& SortedVertex() const { return _sortedVertex; }
    float SewCompleted() const { return _sewCompleted; }

    // Open and closed positions of a moving vertex, and the present position
    // of any vertex (mesh space); nothing for others.
    std::optional<vec3> OpenedPosition(int vertex) const;
    std::optional<vec3> ClosedPosition(int vertex) const;
    std::optional<vec3> DisplacedPosition(int vertex) const;

    // Takes the mesh's vertices and finds the moving ones, once.
    void ForceAwake();
    // Sews the seam up to position (held to 0..1).
    void SetSewPosition(float position);

    MeshSewMode SewMode = MeshSewMode::OpenByKnife;

protected:
    void OnCreate() override;
    vec3 Map(int index, const vec3& current) const override;

private:
    void _CalculateVertexByPath();
    // The mesh as modelled: the modifier stack's source when there is one,
    // else the filter's mesh.
    const Mesh* _SharedMesh();

    Ref<PathComponent> _pathObject;
    float _amount = 0.1f;
    float _distanceForVertexFromPath = 0.1f;
    AnimationCurve _curveMagnifier = AnimationCurve::Linear(0, 1, 1, 1);
    float _sewingEffectPortion = 0.3f;
    std::vector<MovableVertexInfo> _sortedVertex;
    std::vector<vec3> _displacedVertex;
    bool _displacedMade = false;
    std::unordered_map<int, vec3> _movingVertexTarget_Opened;
    std::unordered_map<int, vec3> _movingVertexOriginal_Closed;
    float _sewCompleted = 0;
};

}  // namespace wb
