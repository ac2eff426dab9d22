/*
 * Builds a chisel's outline as one polygon in the working plane, shifted to where the chisel
 * stands now, and works out its reach once on creation from the unshifted shape.
 */
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/geometry/expantions.h"

namespace wb {

void PfWoodturningChisel::OnCreate() {
    // The reach comes from the outline itself, so a chisel without an effect
    // point cannot push its blade past the lathe axis.
    _maxY = ReachOf(ChiselSize, contour);
}

float PfWoodturningChisel::ReachOf(vec2 chiselSize, const std::vector<vec2>& tip) {
    // Starting from 0 keeps the reach from going negative. A shaft of 0.5 with a tip point at y
    // 0.62 reaches 0.62, and GetMaxY then gives 0.60.
    float reach = std::max(0.0f, chiselSize.y);
    for (const vec2& p : tip) reach = std::max(reach, p.y);
    return reach;
}

const std::vector<vec2>& PfWoodturningChisel::GetBottomCutter() {
    const vec2 s = ChiselSize;
    _c_tmp = {{s.x, s.y}, {s.x, 0}, {-s.x, 0}, {-s.x, s.y}};
    return _c_tmp;
}

std::vector<vec2> PfWoodturningChisel::GetAllContour() {
    GetBottomCutter();
    const vec2 o = WTWoodProfile::PlaneOffset(_planeType, transform().position());
    const vec2 s = ChiselSize;
    _all_contour.clear();
    _all_contour.push_back(vec2(-s.x, 0) + o);
    _all_contour.push_back(vec2(-s.x, s.y) + o);
    // The tip points go in between the far left and far right corners, so they must run from left
    // to right or the outline would cross itself.
    for (const vec2& p : contour) _all_contour.push_back(p + o);
    _all_contour.push_back(vec2(s.x, s.y) + o);
    _all_contour.push_back(vec2(s.x, 0) + o);
    if (!Expantions::HasСlockwise(_all_contour)) std::reverse(_all_contour.begin(), _all_contour.end());
    return _all_contour;
}

vec3 PfWoodturningChisel::GetWoodturningEffectPosition() const {
    const Transform* point = _effectPosition.get();
    return point ? point->position() : vec3(0.0f);
}

}  // namespace wb
