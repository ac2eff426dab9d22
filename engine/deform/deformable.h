#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/deform/normal_pass.h"
#include "engine/render/mesh.h"

namespace wb {

class MeshFilter;
class Modifier;

// The modifier stack of one mesh object. It keeps the base of the object's
// mesh (the vertices before any modifier) and an own copy of the mesh that
// the Modifier components on the same object reshape, in component order.
//
// With a MeshFilter on the object, the filter's mesh is the one deformed: the
// Deformable takes it as its source and gives the filter its own deformed
// copy to show. A mesh given to the filter later (a piece of a split, say)
// becomes the new source. Without a filter the "mesh" setting is the source
// and the result is only reachable through deformedMesh().
//
// Meshes of many vertices are shared between the threads of the world's
// DeformWorkers service, when it has one; the result is the same.
//
// The stack is evaluated in the late pass of a frame, and only when
// something changed since the last evaluation: a modifier's setting, a
// modifier added, removed, enabled or disabled, or a new base (SetBase or a
// new source mesh). Evaluation starts from the base, runs every modifier,
// writes the result into the own mesh and recomputes its bounds and normals.
// While no modifier moves anything the source's own normals are kept.
//
// The source mesh is shared and never changed. A copy of the object
// (World::Instantiate) starts from the same source, not from the deformed
// shape, and makes its own deformed mesh, so the two deform independently.
//
// The deformed mesh belongs to the stack: positions written into it from
// outside are replaced at the next evaluation (its other channels stay),
// except that a new vertex count makes its new content the base. Only the
// first Deformable of an object evaluates.
class Deformable final : public Component {
    WB_COMPONENT(Deformable)

    void Fields(FieldVisitor& v) override {
        v("mesh", _source);
        v("recalculateNormals", _recalculateNormals);
        v("recalculateTangents", _recalculateTangents);
        // Not a setting: the deformed mesh last handed to the filter, so a
        // copy of the object knows its filter still shows the original's.
        v("deformedMesh", _shown);
    }

    // ---- meshes ----
    // The undeformed mesh; other objects may use the same one.
    const std::shared_ptr<Mesh>& sourceMesh() const { return _source; }
    // Adopts mesh as the new base: the stack deforms an own copy of it (shown
    // by the object's MeshFilter, if any) from the next evaluation on.
    // nullptr leaves nothing to deform.
    void SetSourceMesh(std::shared_ptr<Mesh> mesh);
    // The deformed mesh, this object's own; nullptr while there is no source.
    // Made on first use (and handed to the filter then), so it is there
    // before the first frame.
    const std::shared_ptr<Mesh>& deformedMesh();

    // ---- base ----
    // The vertices before any modifier (empty while there is no source).
    std::span<const vec3> baseVertices() const { return _baseVertices; }
    // Replaces the base positions, for a shape edited at run time. Refused
    // (false, nothing changed) when the count is not the mesh's vertex count.
    bool SetBase(std::vector<vec3> positions);

    // Normals of a deformed shape are recomputed unless this is off (then the
    // source's normals stay). Tangents are recomputed only on request; else
    // the source's stay.
    bool recalculateNormals() const { return _recalculateNormals; }
    void SetRecalculateNormals(bool recalculate);
    bool recalculateTangents() const { return _recalculateTangents; }
    void SetRecalculateTangents(bool recalculate);

    // ---- evaluation ----
    // The modifiers that run, in order: the enabled ones on this object that
    // are not being destroyed.
    std::vector<Modifier*> activeModifiers() const;
    // Evaluates the stack now if something changed; true when it ran.
    bool Refresh();
    // Evaluates the stack now, changed or not.
    void Evaluate();
    // Makes the next Refresh evaluate.
    void MarkDirty() { _dirty = true; }
    // How many times the stack has been evaluated.
    std::uint64_t evaluationCount() const { return _evaluations; }

protected:
    void OnStart() override { _Bind(); }
    void OnLateUpdate() override { Refresh(); }

private:
    struct StackEntry {
        Ref<Modifier> modifier;
        std::uint64_t revision;
    };

    bool _IsEvaluator() const;
    // Makes sure the own mesh and the base match the source (and the filter)
    // and take in any change made to the own mesh from outside.
    void _Bind();
    // Takes in a mesh the filter was given from outside; true when the own
    // mesh must be made again from the source.
    bool _FollowFilter(MeshFilter& filter);
    void _TakeBaseFrom(const Mesh& mesh);
    bool _StackChanged() const;
    void _RememberStack();
    void _Run();

    std::shared_ptr<Mesh> _source;
    bool _recalculateNormals = true;
    bool _recalculateTangents = false;
    std::shared_ptr<Mesh> _shown;

    std::shared_ptr<Mesh> _deformed;
    std::shared_ptr<Mesh> _boundSource;  // the source _deformed was copied from
    bool _bound = false;                 // _deformed was made (or found) at least once
    std::uint64_t _writtenVersion = 0;   // the deformed mesh's version after our last write
    std::vector<vec3> _baseVertices;
    std::vector<vec3> _baseNormals;
    std::vector<vec4> _baseTangents;
    std::vector<vec3> _work;
    std::vector<vec3> _normals;
    NormalPass _normalPass;
    std::vector<StackEntry> _stack;  // what the last evaluation ran
    bool _dirty = true;
    std::uint64_t _evaluations = 0;
};

}  // namespace wb
