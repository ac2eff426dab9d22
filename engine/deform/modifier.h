#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace wb {

class WorkerPool;

// Where a modifier works: its gizmo (translation, rotation in Euler degrees,
// scale) placed in the mesh's space, with the centre moved by the offset
// inside the gizmo. A point p of the mesh is q = G^-1 * p - offset in the
// modifier's space.
struct ModifierSpace {
    glm::mat3 toLocal{1.0f};
    vec3 toLocalShift{0.0f};
    glm::mat3 toMesh{1.0f};
    vec3 toMeshShift{0.0f};
    bool identity = true;
    // False for a gizmo that cannot be inverted (a zero or non-finite scale).
    bool valid = true;
    // Threads a modifier may share its points with (ForEachBlockInParallel);
    // none outside a Deformable's evaluation.
    WorkerPool* workers = nullptr;

    vec3 ToLocal(const vec3& p) const { return identity ? p : toLocal * p + toLocalShift; }
    vec3 ToMesh(const vec3& q) const { return identity ? q : toMesh * q + toMeshShift; }

    static ModifierSpace Make(const vec3& offset, const vec3& gizmoPosition, const vec3& gizmoRotation,
                              const vec3& gizmoScale);
};

// One step of a Deformable's stack. Modifiers are components on the object
// that carries the Deformable, and run in component order; a disabled
// modifier (or one being destroyed) is skipped.
//
// Settings change through the setters, which mark the modifier changed, so
// the stack is evaluated again in the next late pass. A modifier whose
// result changes for another reason calls MarkChanged() itself.
class Modifier : public Component {
public:
    void Fields(FieldVisitor& v) override;

    const vec3& offset() const { return _offset; }
    void SetOffset(const vec3& offset);
    const vec3& gizmoPosition() const { return _gizmoPosition; }
    void SetGizmoPosition(const vec3& position);
    // Euler degrees, z then x then y like transforms.
    const vec3& gizmoRotation() const { return _gizmoRotation; }
    void SetGizmoRotation(const vec3& degrees);
    const vec3& gizmoScale() const { return _gizmoScale; }
    void SetGizmoScale(const vec3& scale);

    ModifierSpace space() const {
        return ModifierSpace::Make(_offset, _gizmoPosition, _gizmoRotation, _gizmoScale);
    }

    // Moves points (mesh space, one per vertex) in place. base holds the
    // same vertices before any modifier ran. Does nothing when the counts
    // differ or the gizmo cannot be inverted.
    void Apply(std::span<vec3> points, std::span<const vec3> base);
    // The same, sharing large meshes with the given threads.
    void Apply(std::span<vec3> points, std::span<const vec3> base, WorkerPool* workers);

    // What the modifier is called where modifiers are listed, and the page
    // that explains it (none by default).
    virtual std::string_view modifierName() const { return typeName(); }
    virtual std::string_view helpPage() const { return {}; }

    // Grows with every change of what the modifier does.
    std::uint64_t revision() const { return _revision; }
    void MarkChanged() { ++_revision; }

protected:
    // Moves points given in mesh space, as the modifier does in its own
    // space (ForEachBlock in point_blocks.h takes a block of points there
    // and back). base, in mesh space, has one entry per point.
    virtual void Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) = 0;

    // Sets a field and marks the modifier changed when the value differs.
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }

private:
    vec3 _offset{0.0f};
    vec3 _gizmoPosition{0.0f};
    vec3 _gizmoRotation{0.0f};
    vec3 _gizmoScale{1.0f};
    std::uint64_t _revision = 0;
};

}  // namespace wb
