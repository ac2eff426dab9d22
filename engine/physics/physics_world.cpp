/*
 * Passes the physics calls of the engine on to one Simulation and decides when it steps. The
 * constructor registers components that are already active; later ones come and go through the Add
 * and Remove overloads. Queries turn their mask and trigger choice into a QueryFilter before they
 * reach the Simulation. Each frame's time gathers in _accumulator, which OnPhysicsStage spends in
 * fixed steps, while Simulate steps directly and leaves that store alone.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/internal/simulation.h"
#include "engine/physics/rigidbody.h"

namespace wb {

using physics_detail::QueryFilter;

namespace {
// UseGlobal reads queriesHitTriggers at each call, so a change applies from the next query. The
// filter's "only" stays null, so no query here is tied to a single collider.
QueryFilter MakeFilter(const PhysicsWorld& pw, LayerMask mask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layers = mask;
    f.triggers = triggers == QueryTriggerInteraction::Collide ||
                 (triggers == QueryTriggerInteraction::UseGlobal && pw.queriesHitTriggers);
    return f;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _sim(std::make_unique<physics_detail::Simulation>(world)) {
    // Take in what is already active: the service may come after the scene.
    world.ForEachRoot([this](GameObject& root) {
        root.Walk(
            [this](GameObject& o) {
                for (std::size_t i = 0; i < o.componentCount(); ++i) {
                    Component& c = o.component(i);
                    if (!c.isActiveAndEnabled() || c.isDestroying()) continue;
                    // Separate ifs, not a chain: each cast is tried on every component. _sim
                    // already exists here, since the initializer list builds it before this walk.
                    if (auto* col = dynamic_cast<Collider*>(&c)) Add(*col);
                    if (auto* body = dynamic_cast<Rigidbody*>(&c)) Add(*body);
                    if (auto* joint = dynamic_cast<HingeJoint*>(&c)) Add(*joint);
                }
                return true;
            },
            true);
        return true;
    });
}

// Defined here because unique_ptr needs the complete Simulation type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

vec3 PhysicsWorld::gravity() const {
    return _sim->gravity();
}
void PhysicsWorld::SetGravity(const vec3& g) {
    _sim->SetGravity(g);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    return _sim->CastClosest(ray, 0, maxDistance, MakeFilter(*this, layerMask, triggers), hit);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
    return _sim->CastAll(ray, 0, maxDistance, MakeFilter(*this, layerMask, triggers));
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Written as a negation so that NaN, like zero and negative radii, falls back to a plain ray.
    if (!(radius > 0)) return Raycast(ray, hit, maxDistance, layerMask, triggers);
    return _sim->CastClosest(ray, radius, maxDistance, MakeFilter(*this, layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                                    LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!(radius > 0)) return RaycastAll(ray, maxDistance, layerMask, triggers);
    return _sim->CastAll(ray, radius, maxDistance, MakeFilter(*this, layerMask, triggers));
}

void PhysicsWorld::SyncTransforms() {
    _sim->Sync();
}

void PhysicsWorld::Simulate(float dt) {
    _sim->Step(dt);
}

void PhysicsWorld::OnPhysicsStage(World& world) {
    const float fixed = world.time().fixedDeltaTime;
    // Leaves before any time is stored; with a step of zero the loop below would never drain.
    if (!(fixed > 0)) return;
    _accumulator += world.time().deltaTime;
    // A hair of slack, so frames whose length is the step itself always step.
    const double due = static_cast<double>(fixed) * (1.0 - 1e-5);
    // With a step of 0.02 and a frame of 0.05 this steps twice and carries 0.01 over to the next
    // frame.
    while (_accumulator >= due) {
        _accumulator -= fixed;
        _sim->Step(fixed);
    }
    // The slack can let a step run slightly early: 0.0199999 stored against 0.02 leaves
    // -0.0000001, which is dropped here rather than carried as a debt.
    if (_accumulator < 0) _accumulator = 0;
}

void PhysicsWorld::Add(Collider& c) {
    _sim->Add(c);
}
void PhysicsWorld::Remove(Collider& c) {
    _sim->Remove(c);
}
void PhysicsWorld::Add(Rigidbody& b) {
    _sim->Add(b);
}
void PhysicsWorld::Remove(Rigidbody& b) {
    _sim->Remove(b);
}
void PhysicsWorld::Add(HingeJoint& j) {
    _sim->Add(j);
}
void PhysicsWorld::Remove(HingeJoint& j) {
    _sim->Remove(j);
}

// A component type that is not a Collider, Rigidbody or HingeJoint also needs a cast in the
// constructor's walk.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<MeshCollider>();
    registry.Add<Rigidbody>();
    registry.Add<HingeJoint>();
}

}  // namespace wb
