/*
 * Revolves a half-profile into the guide's mesh once, on creation, and separately judges whether a
 * profile can serve as a guide. The judgement needs no component, stops at the first problem and
 * returns it as text.
 */
#include "game/jobs/shaping/woodturning/pf_woodturning_guide.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/renderable_mesh.h"
#include "game/geometry/wt_wood_profile.h"

namespace wb {
namespace {

// Guides are written to a thousandth; this allows for their rounding.
constexpr float kTolerance = 0.0005f;

std::string Point(std::size_t i, vec2 p) {
    return "point " + std::to_string(i) + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

void PfWoodturningGuide::OnCreate() {
    MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    filter->SetSharedMesh(std::make_shared<Mesh>(MeshOfProfile(_profile)));
}

Mesh PfWoodturningGuide::MeshOfProfile(const std::vector<vec2>& profile) {
    WTWoodProfile revolve;
    Mesh mesh;
    revolve.getMesh3D(profile, mesh, true);
    return mesh;
}

std::string PfWoodturningGuide::ProfileProblem(const std::vector<vec2>& profile, vec2 barSize,
                                               float minimumRadius) {
    // This must come first, because front() and back() below need a profile that is not empty.
    if (profile.size() < 3) return "a guide profile needs at least 3 points";
    if (std::abs(profile.front().y) > kTolerance || std::abs(profile.back().y) > kTolerance)
        return "a guide profile starts and ends on the axis (y 0)";
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const vec2 p = profile[i];
        // Equal x values pass, so a straight step towards or away from the axis is allowed. After
        // x 0.2000, a point at 0.1996 is taken as rounding, while 0.1990 is refused.
        if (i > 0 && p.x < profile[i - 1].x - kTolerance)
            return Point(i, p) + " runs back along the axis; a chisel cannot undercut";
        // The bar is centred on x 0, so barSize.x is half its length; barSize.y is its radius.
        if (std::abs(p.x) > barSize.x + kTolerance || p.y < -barSize.y - kTolerance || p.y > kTolerance)
            return Point(i, p) + " lies outside the bar";
        const bool end = i == 0 || i + 1 == profile.size();
        // y is negative away from the axis, so -p.y is the radius: with a minimum of 0.03, a point
        // at y -0.02 is refused. The two end points are exempt because they must lie on the axis.
        if (!end && -p.y < minimumRadius - kTolerance)
            return Point(i, p) + " is closer to the axis than a chisel may cut";
    }
    return "";
}

}  // namespace wb
