#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace wb::physics_detail {

// The most points a convex collider keeps. Collision tests walk every point
// of a hull, and building (and shrinking) an exact hull of a detailed mesh
// costs far more than the split that made it, so a convex collider is the
// hull of at most this many of the mesh's points.
constexpr std::size_t kMaxHullPoints = 96;

// Up to maxPoints of the given points whose hull stays close to theirs: the
// points furthest out along evenly spread directions, starting with the six
// axes, so the bounds stay exact. Every point returned lies on the points'
// hull, none twice; with no more than maxPoints given, all come back.
// Linear in the number of points.
std::vector<vec3> ReduceHullPoints(std::span<const vec3> points, std::size_t maxPoints = kMaxHullPoints);

}  // namespace wb::physics_detail
