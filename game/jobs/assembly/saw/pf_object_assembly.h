#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class MeshRenderer;
class PfGuideLine;

// A part of a saw-and-assembly job: a missing piece of the furniture shown in
// a pulsing transparent red, and also each board cut for it and the piece
// cut off. Its measures are the bounds of its own mesh times its local scale.
class PfObjectAssembly final : public Component {
    WB_COMPONENT(PfObjectAssembly)

    void Fields(FieldVisitor& v) override {
        v("_isRoot", _isRoot);
        v("_placeAngle", _placeAngle);
        v("_colorFrom", _colorFrom);
        v("_colorTo", _colorTo);
        v("_isIngredient", _isIngredient);
    }

    // Makes the piece paintable for a later paint job (collider, paintable,
    // material clones and textures, rolled back when a step fails) and tags
    // it as a work surface; false when it could not be done.
    bool SetPaintableWithAnyColor();
    // Whether at most one of the three sizes is 0.01 or less.
    bool HasValidMesh() const;
    // Doubles the local x scale and recomputes the measures.
    void SetLengthLong();
    float GetMeshLength() const;
    float GetMeshHeight() const;
    float GetMeshDepth() const;
    void RecalculateMeshSize();
    // Pulses the part's colour between _colorFrom and _colorTo.
    void ShowHighlightEffect();
    void StopHighlightEffect();
    // A guide line `length` world units in from the part's +x end.
    void ShowGuideLineAt(float length);
    void HideGuideLine();
    // Marks a board or a piece of one: it keeps the wood's look instead of
    // the target's red (copies made by the split inherit this).
    void MarkAsIngredient() { _isIngredient = true; }

    bool IsRoot() const { return _isRoot; }
    bool IsIngredient() const { return _isIngredient; }
    const vec3& PlaceAngle() const { return _placeAngle; }
    const vec3& MeshBoundMin() const { return _meshBoundMin; }
    const vec3& MeshBoundMax() const { return _meshBoundMax; }
    const vec3& MeshSize() const { return _meshSize; }
    PfGuideLine* GuideLine() const { return _guildeLine.get(); }
    // The guide line's world position, or nothing.
    bool GuideLinePosition(vec3& out) const;

protected:
    void OnCreate() override;

private:
    void _FindGuideLine();
    void _RecalculateMeshBounds(vec3& meshMin, vec3& meshMax, vec3& meshSize) const;
    vec3 _GetGuideLineLocalPosition(float sawingLength) const;

    bool _isRoot = false;
    vec3 _placeAngle{0.0f};
    Color _colorFrom{1, 0, 0, 0.1f};
    Color _colorTo{1, 0, 0, 0.5f};
    bool _isIngredient = false;
    vec3 _meshBoundMin{0.0f};
    vec3 _meshBoundMax{0.0f};
    vec3 _meshSize{0.0f};
    Ref<MeshRenderer> _renderer;
    Ref<PfGuideLine> _guildeLine;
    // Whether _guildeLine came from the pool (a split copy holds a copy of it).
    bool _guideLineFromPool = false;
};

}  // namespace wb
