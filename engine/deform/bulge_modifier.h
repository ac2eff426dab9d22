#pragma once

#include "engine/deform/modifier.h"

namespace wb {

// Swells the mesh around its centre (the modifier space's origin): every
// vertex moves away from the centre, by amount.x, amount.y and amount.z
// times its direction's x, y and z, so (r, r, r) pushes a region out by r
// everywhere and (r, 0, r) only sideways. A negative amount pulls in.
//
// falloff limits the reach: on each axis the push fades smoothly from full
// at the centre to none at that distance from it. A fall-off of 0 (or less)
// does not fade: the push is the same at every distance. With linkFalloff
// all three axes use falloff.x.
class BulgeModifier final : public Modifier {
    WB_COMPONENT(BulgeModifier)

    void Fields(FieldVisitor& v) override;
    std::string_view modifierName() const override { return "Bulge"; }

    const vec3& amount() const { return _amount; }
    void SetAmount(const vec3& amount) { Change(_amount, amount); }
    const vec3& falloff() const { return _falloff; }
    void SetFalloff(const vec3& falloff) { Change(_falloff, falloff); }
    bool linkFalloff() const { return _linkFalloff; }
    void SetLinkFalloff(bool link) { Change(_linkFalloff, link); }

    // The fall-off each axis uses, with linkFalloff applied.
    vec3 effectiveFalloff() const { return _linkFalloff ? vec3(_falloff.x) : _falloff; }

protected:
    void Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) override;

private:
    vec3 _amount{0.0f};
    vec3 _falloff{0.0f};
    bool _linkFalloff = true;
};

}  // namespace wb
