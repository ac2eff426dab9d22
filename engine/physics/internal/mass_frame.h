#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/shape_builder.h"

namespace wb::physics_detail {

struct MassPart {
    const MassShape* shape = nullptr;
    btTransform placement = btTransform::getIdentity();  // the shape's frame in the body's object frame
};

struct MassFrame {
    btTransform com = btTransform::getIdentity();  // centre of mass and principal axes, in the object frame
    btVector3 inertia{1, 1, 1};                    // principal moments
};

// Spreads `mass` over the parts by volume and finds the body's centre of
// mass and principal inertia. Without parts (or volume) the centre is the
// object's origin and the inertia that of a unit sphere of the mass.
MassFrame ComputeMassFrame(const std::vector<MassPart>& parts, float mass);

}  // namespace wb::physics_detail
