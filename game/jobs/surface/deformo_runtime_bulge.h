#pragma once

#include "engine/core/ref.h"
#include "game/jobs/surface/deformo_runtime_base.h"

namespace wb {

class BulgeModifier;

// A swelling that grows or shrinks as a repair progresses: the bulge's
// amount runs from _radiusRangeFrom at progress 0 to _radiusRangeTo at 1.
// The bulge is added to the runtime's own object.
class DeformoRuntimeBulge final : public DeformoRuntimeBase {
    WB_COMPONENT(DeformoRuntimeBulge)

    void Fields(FieldVisitor& v) override;

    void AddModifier() override;
    void RemoveRuntimeModifier() override;
    // Only the amount moves; progress is held to 0..1.
    void SetPercentage(float percentage) override;
    void SetBulgeRadiusRange(const vec3& radiusFrom, const vec3& radiusTo);

    BulgeModifier* Bulge() const { return _bulge.get(); }
    const vec3& RadiusRangeFrom() const { return _radiusRangeFrom; }
    const vec3& RadiusRangeTo() const { return _radiusRangeTo; }

protected:
    Modifier* _RuntimeModifier() const override;

private:
    vec3 _bulgeRadius{0.0f};
    vec3 _bulgeFalloff{0.0f};
    bool _bulgeLinkFalloff = true;
    vec3 _radiusRangeFrom{0.0f};
    vec3 _radiusRangeTo{0.0f};
    Ref<BulgeModifier> _bulge;
};

}  // namespace wb
