#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/deform/vertex_modifier.h"

namespace wb {

// A spherical dent: the vertices inside the sphere of _collapseRadius
// around _collapseOffset are pushed out onto its surface, fully at
// percentage 1 and not at all at 0. Vertices outside the sphere, and one
// exactly at its centre, stay where they are.
class PfPlioCollapse final : public VertexModifier {
    WB_COMPONENT(PfPlioCollapse)

    void Fields(FieldVisitor& v) override;
    std::string_view modifierName() const override { return "Plio Collapse"; }

    const vec3& CollapseOffset() const { return _collapseOffset; }
    void SetCollapseOffset(const vec3& offset) { Change(_collapseOffset, offset); }
    float CollapseRadius() const { return _collapseRadius; }
    void SetCollapseRadius(float radius) { Change(_collapseRadius, radius); }
    float CurrentCollapsePercentage() const { return _currentCollapsePercentage; }
    // Held to 0..1.
    void SetCurrentCollapsePercentage(float percentage);
    // Kept for the template; the dent does not read it. A curve without keys
    // is ignored.
    const AnimationCurve& CurveAlongDistance() const { return _curveAlongDistance; }
    void SetCurveAlongDistance(const AnimationCurve& curve);

    // Where the dent puts a vertex whose position before any modifier is
    // original and whose present position is current (modifier space).
    vec3 MapPoint(const vec3& original, const vec3& current) const;

protected:
    vec3 Map(int index, const vec3& current) const override { return MapPoint(BasePosition(index), current); }

private:
    vec3 _collapseOffset{0.0f};
    float _collapseRadius = 0;
    float _currentCollapsePercentage = 0;
    AnimationCurve _curveAlongDistance = AnimationCurve::Linear(0, 1, 1, 1);
};

}  // namespace wb
