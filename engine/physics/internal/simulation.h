#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/physics/internal/proxies.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/ray.h"

namespace wb::physics_detail {

// Which colliders a query may report.
struct QueryFilter {
    LayerMask layers = kDefaultRaycastLayers;
    bool triggers = true;
    const ColliderProxy* only = nullptr;  // a query against one collider
};

// A query hit before it is turned into a RaycastHit.
struct RawHit {
    ColliderProxy* collider = nullptr;
    float fraction = 1.0f;
    vec3 normal{0.0f};
    vec3 point{0.0f};
    int triangle = -1;
    btTransform shapeWorld = btTransform::getIdentity();  // where the shape was when hit
};

// Everything Bullet: the dynamics world, the proxies of the registered
// components, the sync from transforms, the step, queries and contacts.
class Simulation {
public:
    explicit Simulation(World& world);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(HingeJoint& j);
    void Remove(HingeJoint& j);

    // Takes over transforms, hierarchy and settings.
    void Sync();
    // One fixed step, then the moved bodies' transforms and the contact calls.
    void Step(float dt);

    btDiscreteDynamicsWorld& dynamics() { return *_dynamics; }
    vec3 gravity() const { return ToGlm(_dynamics->getGravity()); }
    void SetGravity(const vec3& g);
    float lastStep() const { return _lastStep; }

    // ---- queries (queries.cpp); each syncs first ----
    // Closest hit, or every collider's nearest; sphere casts when radius > 0.
    bool CastClosest(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                     RaycastHit& out);
    std::vector<RaycastHit> CastAll(const Ray& ray, float radius, float maxDistance,
                                    const QueryFilter& filter);

    // Used by the components for their read-outs.
    static Bounds WorldBounds(const ColliderProxy& p);

private:
    friend class ContactTracker;

    // ---- registration bookkeeping ----
    template <class T>
    static void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item);
    void AddObject(btCollisionObject& object, ObjectInfo& info, bool& inWorld);
    void RemoveObject(btCollisionObject& object, bool& inWorld);
    void WakeTouching(const btCollisionObject& object);

    // ---- sync steps (simulation.cpp) ----
    BodyProxy* FindBody(const GameObject& object) const;
    void PlaceCollider(ColliderProxy& p);
    void Detach(ColliderProxy& p);
    void RebuildShape(ColliderProxy& p, ShapeKey key);
    void SyncStandalone(ColliderProxy& p);
    void SyncBody(BodyProxy& b);
    void RebuildCompound(BodyProxy& b);
    void ApplySettings(BodyProxy& b, const BodySettings& s);
    void ReinsertBody(BodyProxy& b);
    void SyncJoint(JointProxy& j);
    void WriteBack();
    void SortBodies();

    // ---- queries (queries.cpp) ----
    template <class Visit>
    void ForEachCandidate(const btVector3& from, const btVector3& to, const btVector3& aabbMin,
                          const btVector3& aabbMax, const QueryFilter& filter, Visit&& visit);
    float QueryLength(const Ray& ray, float radius, float maxDistance) const;
    RaycastHit MakeHit(const RawHit& raw, const Ray& ray, float length) const;
    std::vector<RawHit> Cast(const Ray& ray, float radius, float length, const QueryFilter& filter, bool all);

    World& _world;
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<class ContactTracker> _contacts;

    std::vector<std::unique_ptr<ColliderProxy>> _colliders;
    std::vector<std::unique_ptr<BodyProxy>> _bodies;
    std::vector<std::unique_ptr<JointProxy>> _joints;
    std::unordered_map<const GameObject*, BodyProxy*> _bodyByObject;
    std::uint64_t _nextColliderId = 1;
    bool _bodiesUnsorted = false;
    float _lastStep = 1.0f / 50.0f;
};

}  // namespace wb::physics_detail
