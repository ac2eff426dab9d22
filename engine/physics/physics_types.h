#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Collider;
class Rigidbody;
class Transform;

// ---- layers -----------------------------------------------------------------

using LayerMask = std::uint32_t;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
// Every layer but "ignore raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0u;
}

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ---- forces -----------------------------------------------------------------

enum class ForceMode : std::int32_t {
    Force,           // mass x distance / time^2, spread over the next step
    Acceleration,    // distance / time^2, spread over the next step, ignores mass
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, ignores mass
};
constexpr auto EnumEntries(ForceMode) {
    return std::array{EnumEntry{"Force", 0}, EnumEntry{"Acceleration", 1}, EnumEntry{"Impulse", 2},
                      EnumEntry{"VelocityChange", 3}};
}

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) ==
           static_cast<std::int32_t>(flag);
}

// ---- queries ----------------------------------------------------------------

// Whether a query reports trigger colliders. UseGlobal follows
// PhysicsWorld::queriesHitTriggers (true unless changed).
enum class QueryTriggerInteraction : std::int32_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Ref<Collider> collider;
    vec3 point{0.0f};
    // Unit surface normal at the point, facing the query's origin side.
    vec3 normal{0.0f};
    // Along the ray: to the point for rays, the distance the sphere
    // travelled for sphere casts.
    float distance = 0.0f;
    // Index into the mesh's triangles (all sub-meshes in order) for a
    // non-convex mesh collider, else -1.
    int triangleIndex = -1;
    // Weights of the triangle's three corners at the point (mesh hits only).
    vec3 barycentricCoordinate{0.0f};
    // uv0 at the point from the collider's mesh (mesh hits on a mesh with uv0), else zero.
    vec2 textureCoord{0.0f};

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// ---- contacts ---------------------------------------------------------------

struct ContactPoint {
    vec3 point{0.0f};
    // Unit normal pointing from the other collider towards this one.
    vec3 normal{0.0f};
    // Negative while the two overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What one side of a touching pair is told about the other.
struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // its body, if any
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus this body's (linear, at the centres
    // of mass) as they met, before the step resolved the contact.
    vec3 relativeVelocity{0.0f};
    // Total impulse the last step applied to resolve this contact, towards this side.
    vec3 impulse{0.0f};
};

}  // namespace wb
