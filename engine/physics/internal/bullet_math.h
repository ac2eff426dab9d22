#pragma once

// Conversions between the engine's GLM types and Bullet's; only the physics
// sources include Bullet.

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace wb::physics_detail {

inline btVector3 ToBt(const vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline vec3 ToGlm(const btVector3& v) {
    return vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline quat ToGlm(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const vec3& p, const quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// A rigid placement (no scale), as the physics sees an object.
struct Pose {
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    friend bool operator==(const Pose&, const Pose&) = default;
    btTransform ToBt() const { return physics_detail::ToBt(position, rotation); }
};

}  // namespace wb::physics_detail
