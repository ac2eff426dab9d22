#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/geometry/wt_wood_profile.h"

namespace wb {

// One lathe chisel: a shaft of half-width ChiselSize.x reaching ChiselSize.y
// from the chisel's position along the working plane's second axis, with a
// tip profile (`contour`, local plane coordinates) spliced between the
// shaft's far corners. Its outline, clockwise in plane coordinates, is what
// the bar cuts away.
class PfWoodturningChisel final : public Component {
    WB_COMPONENT(PfWoodturningChisel)

    using PlaneType = WTWoodProfile::PlaneType;

    void Fields(FieldVisitor& v) override {
        v("_planeType", _planeType);
        v("_effectPosition", _effectPosition);
        v("contour", contour);
        v("ChiselSize", ChiselSize);
    }

    // The shaft rectangle (sx, sy), (sx, 0), (-sx, 0), (-sx, sy).
    const std::vector<vec2>& GetBottomCutter();
    // The outline at the chisel's present position, clockwise: a fresh copy,
    // since the bar's cut consumes the list it is given.
    std::vector<vec2> GetAllContour();
    // How far the outline reaches beyond the chisel's position, less 0.02.
    float GetMaxY() const { return _maxY - 0.02f; }
    // Where the chips fly from; (0, 0, 0) without an effect point.
    vec3 GetWoodturningEffectPosition() const;

    // The reach of an outline: the largest of 0, the shaft length and the
    // tip profile's points.
    static float ReachOf(vec2 chiselSize, const std::vector<vec2>& tip);

    PlaneType planeType() const { return _planeType; }
    std::vector<vec2> contour;
    vec2 ChiselSize{0.1f, 0.5f};

protected:
    void OnCreate() override;

private:
    PlaneType _planeType = PlaneType::PlaneXZ;
    Ref<Transform> _effectPosition;
    float _maxY = 0;
    std::vector<vec2> _c_tmp;
    std::vector<vec2> _all_contour;
};

}  // namespace wb
