#pragma once

#include "engine/deform/deform_axis.h"
#include "engine/deform/modifier.h"

namespace wb {

// Bends the mesh around its bend axis (the axis the part runs along), like
// a bar curled in a vice. The angle is spread evenly over the bent stretch;
// the centre (the modifier space's origin) stays where it is.
//
// Without limits the bent stretch is the mesh's whole extent along the axis.
// With limits it runs from lowerLimit to upperLimit along the axis, and the
// parts beyond either limit follow rigidly, continuing straight from the
// limit's end of the bend. When both limits lie on the same side of the
// centre, the limit nearer to it becomes the fixed point.
//
// direction turns the plane of the bend about the axis, in degrees; at 0 a
// positive angle bends a Z bar towards +x, an X bar towards +y and a Y bar
// towards +z.
class BendModifier final : public Modifier {
    WB_COMPONENT(BendModifier)

    void Fields(FieldVisitor& v) override;
    std::string_view modifierName() const override { return "Bend"; }

    float angle() const { return _angle; }
    void SetAngle(float degrees) { Change(_angle, degrees); }
    float direction() const { return _direction; }
    void SetDirection(float degrees) { Change(_direction, degrees); }
    DeformAxis axis() const { return _axis; }
    void SetAxis(DeformAxis axis) { Change(_axis, axis); }
    bool limited() const { return _limited; }
    void SetLimited(bool limited) { Change(_limited, limited); }
    float lowerLimit() const { return _lowerLimit; }
    void SetLowerLimit(float lower) { Change(_lowerLimit, lower); }
    float upperLimit() const { return _upperLimit; }
    void SetUpperLimit(float upper) { Change(_upperLimit, upper); }
    void SetLimits(bool limited, float lower, float upper) {
        SetLimited(limited);
        SetLowerLimit(lower);
        SetUpperLimit(upper);
    }

protected:
    void Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) override;

private:
    float _angle = 0.0f;
    float _direction = 0.0f;
    DeformAxis _axis = DeformAxis::Z;
    bool _limited = false;
    float _lowerLimit = 0.0f;
    float _upperLimit = 0.0f;
};

}  // namespace wb
