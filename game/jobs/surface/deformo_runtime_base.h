#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/jobs/framework/pf_furniture_base.h"

namespace wb {

class Deformable;
class MeshFilter;
class Modifier;

// A run-time mesh deformation driven by one progress value, 0 to 1: it adds
// one modifier to a mesh's modifier stack, with the begin values of its
// settings, and SetPercentage blends the modifier's parameters from their
// begin to their end values. The progress itself is not kept; every call
// works it out afresh from the two ends.
//
// The furniture that carries a runtime adds its modifier before its first
// frame; a runtime without a mesh filter skips its set-up.
class DeformoRuntimeBase : public Component, public FurnitureDeformation {
public:
    void Fields(FieldVisitor& v) override;

    // Adds the runtime's modifier to the mesh; a second call adds nothing.
    void AddModifier() override;
    // Destroys the runtime's modifier and forgets it; nothing in the base.
    virtual void RemoveRuntimeModifier() {}
    // Maps a progress value onto the modifier.
    virtual void SetPercentage(float percentage);

    MeshFilter* ModifyMeshFilter() const { return _meshFilter.get(); }
    Deformable* ModifyObject() const { return _modifyObject.get(); }

    const vec3& ModifyOffsetBegin() const { return _modifyOffsetBegin; }
    void SetModifyOffsetBegin(const vec3& value) { _modifyOffsetBegin = value; }
    const vec3& ModifyOffsetEnd() const { return _modifyOffsetEnd; }
    void SetModifyOffsetEnd(const vec3& value) { _modifyOffsetEnd = value; }
    const vec3& ModifyGizmoPosBegin() const { return _modifyGizmoPosBegin; }
    void SetModifyGizmoPosBegin(const vec3& value) { _modifyGizmoPosBegin = value; }
    const vec3& ModifyGizmoPosEnd() const { return _modifyGizmoPosEnd; }
    void SetModifyGizmoPosEnd(const vec3& value) { _modifyGizmoPosEnd = value; }
    const vec3& ModifyGizmoRotBegin() const { return _modifyGizmoRotBegin; }
    void SetModifyGizmoRotBegin(const vec3& degrees) { _modifyGizmoRotBegin = degrees; }
    const vec3& ModifyGizmoRotEnd() const { return _modifyGizmoRotEnd; }
    void SetModifyGizmoRotEnd(const vec3& degrees) { _modifyGizmoRotEnd = degrees; }
    const vec3& ModifyGizmoScaleBegin() const { return _modifygizmoScaleBegin; }
    void SetModifyGizmoScaleBegin(const vec3& value) { _modifygizmoScaleBegin = value; }
    const vec3& ModifyGizmoScaleEnd() const { return _modifygizmoScaleEnd; }
    void SetModifyGizmoScaleEnd(const vec3& value) { _modifygizmoScaleEnd = value; }

protected:
    virtual void _MyAwake() {}
    virtual void _MyStart() {}

    void OnCreate() final;
    void OnStart() final { _MyStart(); }

    // The object that carries the mesh, or nullptr without a mesh filter.
    GameObject* _MeshObject() const;
    // Gives a newly added modifier the begin values of offset and gizmo.
    void AddBaseModifier(Modifier& modifier) const;
    // Destroys the held modifier stack host, unless the mesh's object has
    // more than one.
    void RemoveModifyObject();
    // The modifier the base part of SetPercentage moves: the runtime's own
    // once it holds one, else the first modifier on the mesh's object.
    virtual Modifier* _RuntimeModifier() const;
    // The base part of SetPercentage: every begin/end pair whose ends differ
    // is blended by p into the modifier.
    void _ApplyBasePercentage(float p) const;

    Ref<MeshFilter> _meshFilter;
    vec3 _modifyOffsetBegin{0.0f};
    vec3 _modifyOffsetEnd{0.0f};
    vec3 _modifyGizmoPosBegin{0.0f};
    vec3 _modifyGizmoPosEnd{0.0f};
    vec3 _modifyGizmoRotBegin{0.0f};
    vec3 _modifyGizmoRotEnd{0.0f};
    vec3 _modifygizmoScaleBegin{1.0f};
    vec3 _modifygizmoScaleEnd{1.0f};
    Ref<Deformable> _modifyObject;
};

// Progress values from outside are held to 0..1.
float ClampPercentage(float percentage);

}  // namespace wb
