#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace wb {

// The shape the player turns towards: a lathe half-profile (x along the
// axis, y from minus the radius up to 0, as the bar's own profile) shown
// revolved by exactly the bar's revolve, so a turned bar can match it.
class PfWoodturningGuide final : public Component {
    WB_COMPONENT(PfWoodturningGuide)

    void Fields(FieldVisitor& v) override { v("_profile", _profile); }

    const std::vector<vec2>& Profile() const { return _profile; }
    // The revolved mesh of a profile, as the bar builds its own.
    static Mesh MeshOfProfile(const std::vector<vec2>& profile);
    // Why a profile cannot be a guide for a bar of `barSize` whose chisels
    // stop `minimumRadius` from the axis, or "" when it can: at least three
    // points, both ends on the axis, never running back along it, and every
    // point inside the bar and no closer to the axis than a chisel reaches.
    static std::string ProfileProblem(const std::vector<vec2>& profile, vec2 barSize, float minimumRadius);

protected:
    void OnCreate() override;

private:
    std::vector<vec2> _profile;
};

}  // namespace wb
