#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/ray.h"

namespace wb {

class Collider;
class ComponentRegistry;
class HingeJoint;
class Rigidbody;

namespace physics_detail {
class Simulation;
}

// The physics of one World, on Bullet. Add it once, before or after the
// scene's objects exist:  world.AddService<PhysicsWorld>(world);
//
// Stepping: OnPhysicsStage accumulates scaled frame time and runs as many
// steps of time().fixedDeltaTime as fit (none while the time scale is 0).
// Each step first takes over the transforms and settings the game changed,
// then simulates, writes the moved bodies back into their transforms, and
// then calls the contact listeners (see ContactListener).
//
// Queries see the present: before each one, the transforms, enabled flags
// and settings of every collider are taken over, so a collider moved,
// switched off or deactivated earlier in the frame is where it is now.
class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics service, or nullptr.
    static PhysicsWorld* Of(World& world) { return world.GetService<PhysicsWorld>(); }

    vec3 gravity() const;
    void SetGravity(const vec3& g);
    // Whether queries report trigger colliders when asked with UseGlobal.
    bool queriesHitTriggers = true;

    // ---- queries ----
    // The closest hit along the ray within maxDistance, on the masked layers.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider (its nearest), sorted by distance.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it overlaps at the start are
    // not reported. hit.distance is how far the sphere travelled.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                    LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = kInfinity,
        LayerMask layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Takes over transforms and settings now (queries and steps do it themselves).
    void SyncTransforms();
    // Runs one step of dt seconds now, outside the frame's fixed-rate loop.
    void Simulate(float dt);

    void OnPhysicsStage(World& world) override;

    // ---- registration, called by the physics components ----
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(HingeJoint& j);
    void Remove(HingeJoint& j);

private:
    World& _world;
    std::unique_ptr<physics_detail::Simulation> _sim;
    double _accumulator = 0.0;
};

// Makes the physics components known to templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace wb
