/*
 * Mirrors colliders, rigid bodies and hinge joints into a Bullet world and carries the simulated
 * motion back to their transforms. Adding a component only registers a proxy; the Bullet shape,
 * mass, world entry or constraint follows in the next Sync, which compares stored keys, settings
 * and poses with the components and redoes what differs. A step runs Sync, then Bullet, then
 * WriteBack, then contact processing. Solid colliders under a body become children of its
 * compound, while triggers and bodiless colliders get a collision object of their own. Bullet
 * holds plain pointers into the proxies, so each is taken out of the world before it is freed.
 */
#include "engine/physics/internal/simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/mass_frame.h"

namespace wb::physics_detail {

namespace {

// Bullet's default sleep thresholds (0.8 m/s) would stop slow free bodies.
constexpr btScalar kSleepLinear = 0.05f;
constexpr btScalar kSleepAngular = 0.05f;

// Null for a collider with no body above it, which is how the filter recognises a static part.
BodyProxy* BodyOf(const ObjectInfo& info) {
    return info.kind == ObjectInfo::Kind::Body ? info.body : info.collider->body;
}

// Keeps Bullet from pairing what can never interact: two static parts,
// parts of one body, kinematic against static (unless a trigger is involved).
class PairFilter final : public btOverlapFilterCallback {
public:
    // Bullet asks this when two boxes start to overlap and keeps the pair while they do, so the
    // answer is not asked again if a body changes kind. That is why ReinsertBody takes a body out
    // and adds it again. The trigger test comes before the dynamic test, so a trigger on a
    // kinematic body still pairs with static parts.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
        const auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
        if (!i0 || !i1) return false;
        const BodyProxy* b0 = BodyOf(*i0);
        const BodyProxy* b1 = BodyOf(*i1);
        // The null check matters: two static parts both have a null body and must not count as
        // parts of one body.
        if (b0 && b0 == b1) return false;
        const bool trigger0 = i0->kind == ObjectInfo::Kind::Collider && i0->collider->trigger;
        const bool trigger1 = i1->kind == ObjectInfo::Kind::Collider && i1->collider->trigger;
        // One side with a body is enough, kinematic or not; two bodiless parts are dropped even if
        // both are triggers.
        if (trigger0 || trigger1) return b0 || b1;
        const bool dynamic0 = i0->kind == ObjectInfo::Kind::Body && !i0->body->kinematicInWorld;
        const bool dynamic1 = i1->kind == ObjectInfo::Kind::Body && !i1->body->kinematicInWorld;
        return dynamic0 || dynamic1;
    }
};

Pose PoseOf(const Transform& t) {
    return Pose{t.position(), t.rotation()};
}

// Drag as a fraction of velocity lost per step, turned into Bullet's
// damping (a fraction lost per second, applied as (1 - d)^dt).
btScalar Damping(float drag, float dt) {
    // With drag 1 and dt 0.02 one step keeps 1 / 1.02 = 0.9804 of the velocity. Over the 50 steps
    // of a second that is 0.9804^50, about 0.37, so the damping is about 0.63, and Bullet's (1 -
    // 0.63)^0.02 gives 0.98 per step again. The early return also keeps dt = 0 out of the
    // divisions.
    if (drag <= 0 || dt <= 0) return 0;
    const double keep = std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// Decides whether RebuildCompound may hand Bullet a lone shape without its compound. The origin is
// compared squared, so its length may be up to 1e-6, the same bound as for each basis element.
bool NearlyIdentity(const btTransform& t) {
    constexpr btScalar eps = 1e-6f;
    if (t.getOrigin().length2() > eps * eps) return false;
    const btMatrix3x3& m = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::abs(m[r][c] - (r == c ? 1 : 0)) > eps) return false;
    return true;
}

}  // namespace

// A collider with its own object answers from that object. A solid one is the body's
// centre-of-mass transform times its child transform, which RebuildCompound stored relative to
// that centre. The index is -1 from Detach until the next rebuild, and the result is then the
// identity.
btTransform ColliderProxy::WorldTransform() const {
    if (object) return object->getWorldTransform();
    if (body && childIndex >= 0 && body->compound && childIndex < body->compound->getNumChildShapes())
        return body->body->getWorldTransform() * body->compound->getChildTransform(childIndex);
    return btTransform::getIdentity();
}

// ---- construction -------------------------------------------------------------

Simulation::Simulation(World& world) : _world(world) {
    // The dynamics world keeps plain pointers to these four parts, so they are made first and have
    // to outlive it.
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _config.get());
    _dynamics->setGravity(btVector3(0, -9.81f, 0));
    // Static AABBs are updated here when they move, not every step.
    _dynamics->setForceUpdateAllAabbs(false);
    // With a callback set, Bullet asks it instead of comparing collision groups and masks. It has
    // to be in place before the first object is added, because pairs are decided as they form.
    _filter = std::make_unique<PairFilter>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _contacts = std::make_unique<ContactTracker>();
}

// Constraints leave the world before the bodies they refer to, and bodies before the colliders
// whose shapes they use. Components that still exist get their proxy pointer cleared, since the
// proxies die here.
Simulation::~Simulation() {
    for (auto& j : _joints) {
        if (j->constraint) _dynamics->removeConstraint(j->constraint.get());
        if (HingeJoint* h = j->get()) h->_proxy = nullptr;
    }
    for (auto& b : _bodies) {
        if (b->inWorld) _dynamics->removeRigidBody(b->body.get());
        if (Rigidbody* r = b->get()) r->_proxy = nullptr;
    }
    for (auto& c : _colliders) {
        if (c->object && c->inWorld) _dynamics->removeCollisionObject(c->object.get());
        if (Collider* col = c->get()) col->_proxy = nullptr;
    }
    _joints.clear();
    _bodies.clear();
    _colliders.clear();
}

// Removes and frees an item in constant time by moving the last one into its place, so the list
// order is not kept. Removing slot 1 of 4 moves slot 3 to slot 1 and renumbers it. Each proxy's
// slot must equal its index; an item that does not match its slot is left alone. The pointer is
// dead after the call.
template <class T>
void Simulation::SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    const std::size_t slot = item->slot;
    if (slot >= list.size() || list[slot].get() != item) return;
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// ---- registration ---------------------------------------------------------------

void Simulation::Add(Collider& c) {
    if (c._proxy) return;
    auto p = std::make_unique<ColliderProxy>();
    p->sim = this;
    p->component = Ref<Collider>(&c);
    p->id = _nextColliderId++;
    p->info.kind = ObjectInfo::Kind::Collider;
    // The info points back into the proxy itself. That holds while the list grows, because the
    // vector owns proxies by pointer and they never change address.
    p->info.collider = p.get();
    p->slot = _colliders.size();
    c._proxy = p.get();
    _colliders.push_back(std::move(p));
}

void Simulation::Remove(Collider& c) {
    ColliderProxy* p = c._proxy;
    if (!p) return;
    c._proxy = nullptr;
    // Detach needs the proxy and its shape alive to take them out of the body or the world;
    // SwapRemove then frees both.
    Detach(*p);
    SwapRemove(_colliders, p);
}

// Builds the Bullet body but does not put it in the world; SyncBody does that once shape, mass and
// settings are known.
void Simulation::Add(Rigidbody& r) {
    if (r._proxy) return;
    const GameObject* owner = &r.gameObject();
    if (_bodyByObject.count(owner)) return;  // one body per object; a second one stays inert
    auto b = std::make_unique<BodyProxy>();
    b->sim = this;
    b->component = Ref<Rigidbody>(&r);
    b->info.kind = ObjectInfo::Kind::Body;
    b->info.body = b.get();
    b->slot = _bodies.size();
    // The inertia is provisional, 2/5 of the mass as for a solid ball of radius 1, until
    // ApplySettings writes the one computed from the colliders. The empty shape likewise stands in
    // until the compound is built.
    btRigidBody::btRigidBodyConstructionInfo ci(r.mass(), nullptr, &b->empty,
                                                btVector3(1, 1, 1) * r.mass() * 0.4f);
    b->body = std::make_unique<btRigidBody>(ci);
    b->body->setUserPointer(&b->info);
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->pose = PoseOf(r.transform());
    b->body->setWorldTransform(b->pose.ToBt());
    b->body->setInterpolationWorldTransform(b->pose.ToBt());

    // What was asked of the body while it was not in the simulation.
    Rigidbody::Pending& pending = r._pending;
    // Velocities are set before the impulses, because setting overwrites and an impulse adds to
    // what is there. Forces and torques are only gathered by Bullet and act in the next step.
    b->body->setLinearVelocity(ToBt(pending.velocity));
    b->body->setAngularVelocity(ToBt(pending.angularVelocity));
    b->body->applyCentralImpulse(ToBt(pending.impulse));
    b->body->applyTorqueImpulse(ToBt(pending.angularImpulse));
    b->body->applyCentralForce(ToBt(pending.force + pending.acceleration * r.mass()));
    b->body->applyTorque(ToBt(pending.torque));
    // Turning an angular acceleration into a torque takes the real inertia, so it waits for
    // SyncBody.
    b->pendingAngularAcceleration = pending.angularAcceleration;
    // Cleared so that removing and adding the body again does not apply the same requests twice.
    pending = Rigidbody::Pending{};

    r._proxy = b.get();
    _bodyByObject[owner] = b.get();
    _bodies.push_back(std::move(b));
    _bodiesUnsorted = true;
}

void Simulation::Remove(Rigidbody& r) {
    BodyProxy* b = r._proxy;
    // A second Rigidbody on an object never got a proxy, so it returns here and leaves the first
    // one's map entry alone.
    if (!b) return;
    r._proxy = nullptr;
    // Keep the motion for when the object comes back.
    r._pending.velocity = ToGlm(b->body->getLinearVelocity());
    r._pending.angularVelocity = ToGlm(b->body->getAngularVelocity());

    // The constraints point at this Bullet body and have to go first. The key is reset too,
    // because it holds raw body pointers and a later body could be given the same address.
    for (auto& j : _joints) {
        if (j->key.a == b || j->key.b == b) {
            if (j->constraint) _dynamics->removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->built = false;
            j->key = JointKey{};
        }
    }
    // Searches all colliders rather than the body's children, because triggers riding on the body
    // point at it without being in that list.
    for (auto& c : _colliders) {
        if (c->body != b) continue;
        Detach(*c);  // placed again at the next sync
    }
    if (b->inWorld) {
        // Removal discards the contact manifolds that WakeTouching reads, so the neighbours are
        // woken first.
        WakeTouching(*b->body);
        _dynamics->removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    _bodyByObject.erase(&r.gameObject());
    SwapRemove(_bodies, b);
    // SwapRemove may have put a deep body in front of a shallow one.
    _bodiesUnsorted = true;
}

void Simulation::Add(HingeJoint& h) {
    if (h._proxy) return;
    auto j = std::make_unique<JointProxy>();
    j->sim = this;
    j->component = Ref<HingeJoint>(&h);
    j->slot = _joints.size();
    h._proxy = j.get();
    _joints.push_back(std::move(j));
}

void Simulation::Remove(HingeJoint& h) {
    JointProxy* j = h._proxy;
    if (!j) return;
    h._proxy = nullptr;
    // Taken out while both bodies still exist; removing a Rigidbody has already dropped the
    // constraints that used it.
    if (j->constraint) _dynamics->removeConstraint(j->constraint.get());
    SwapRemove(_joints, j);
}

void Simulation::AddObject(btCollisionObject& object, ObjectInfo& info, bool& inWorld) {
    if (inWorld) return;
    // Set before the object is added, because PairFilter rejects an object that has no info.
    object.setUserPointer(&info);
    _dynamics->addCollisionObject(&object);
    inWorld = true;
}

void Simulation::RemoveObject(btCollisionObject& object, bool& inWorld) {
    if (!inWorld) return;
    WakeTouching(object);
    _dynamics->removeCollisionObject(&object);
    inWorld = false;
}

// Bodies asleep against an object do not notice when it moves or disappears, and would hang in the
// air. This wakes the non-static side of each manifold that has contact points; a manifold without
// points means only that the boxes overlap. The cost grows with all manifolds in the world.
void Simulation::WakeTouching(const btCollisionObject& object) {
    const int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = nullptr;
        // Bullet may store the object on either side of the manifold.
        if (m->getBody0() == &object) other = m->getBody1();
        if (m->getBody1() == &object) other = m->getBody0();
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void Simulation::SetGravity(const vec3& g) {
    _dynamics->setGravity(ToBt(g));
    // Clearing the flag makes the next SyncBody run ApplySettings, which copies the new gravity
    // and also wakes the body.
    for (auto& b : _bodies) b->settingsApplied = false;  // each body keeps its own copy
}

// ---- sync ---------------------------------------------------------------------------

BodyProxy* Simulation::FindBody(const GameObject& object) const {
    if (_bodyByObject.empty()) return nullptr;
    // The walk starts at the object itself, so the nearest body wins: a collider under a nested
    // body belongs to that one, not to the outer body.
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto it = _bodyByObject.find(o);
        if (it != _bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// Orders bodies by their number of ancestors, so that WriteBack sets a parent before its children.
// The order is checked while measuring, and the sort is skipped when it already holds. After a
// sort the slots are renumbered, because SwapRemove relies on them.
void Simulation::SortBodies() {
    // Depths change when objects are re-parented, so they are measured again.
    bool sorted = true;
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        BodyProxy& b = *_bodies[i];
        int depth = 0;
        if (Rigidbody* r = b.get())
            for (const GameObject* o = r->gameObject().parent(); o; o = o->parent()) ++depth;
        b.depth = depth;
        if (i > 0 && _bodies[i - 1]->depth > depth) sorted = false;
    }
    _bodiesUnsorted = false;
    if (sorted) return;
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const auto& a, const auto& b) { return a->depth < b->depth; });
    for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->slot = i;
}

// Undoes PlaceCollider for either kind of collider. The built shape and its key stay, so a
// collider that only changes place, for example when its body is removed, can be placed again
// without building the shape anew. Clearing placed is what makes the next PlaceCollider act.
void Simulation::Detach(ColliderProxy& p) {
    if (p.object) RemoveObject(*p.object, p.inWorld);
    if (BodyProxy* b = p.body) {
        auto it = std::find(b->children.begin(), b->children.end(), &p);
        if (it != b->children.end()) {
            b->children.erase(it);
            // The compound must not keep a shape that may go away now.
            if (b->compound && p.built) b->compound->removeChildShape(p.built->shape.get());
            b->compoundDirty = true;
        }
    }
    p.body = nullptr;
    p.childIndex = -1;
    p.placed = false;
}

// The key is stored even when no shape could be made, so a failing collider is not tried again on
// every sync but only when its key changes. The old shape is freed here, so Detach has to come
// first.
void Simulation::RebuildShape(ColliderProxy& p, ShapeKey key) {
    const Collider* c = p.get();
    std::shared_ptr<const Mesh> mesh = key.desc.kind == ShapeDesc::Kind::Mesh ? c->shapeMesh() : nullptr;
    p.built = BuildShape(key, std::move(mesh));
    p.key = key;
    p.hasKey = true;
}

void Simulation::PlaceCollider(ColliderProxy& p) {
    Collider& c = *p.get();
    BodyProxy* body = FindBody(c.gameObject());
    const bool trigger = c.isTrigger();
    ShapeKey key;
    key.desc = c.shapeDesc();
    key.scale = c.transform().lossyScale();
    // A triangle mesh cannot serve as the shape of a dynamic Bullet body, so solid colliders there
    // use the hull. Being part of the key, the flag rebuilds the shape when the body turns
    // kinematic or back.
    key.hullOnly = body && !trigger && body->get() && !body->get()->isKinematic();

    const bool shapeChanged = !p.hasKey || !(p.key == key);
    const bool placeChanged = !p.placed || body != p.body || trigger != p.trigger;
    if (!shapeChanged && !placeChanged) return;

    Detach(p);
    if (shapeChanged) RebuildShape(p, key);
    p.body = body;
    p.trigger = trigger;
    p.placed = true;
    // The centre belongs to the description in the key, so moving it counts as a shape change and
    // reaches this line.
    p.offsetScaled = ShapeOffset(key.desc);
    if (!p.built) return;

    if (trigger || !body) {
        if (!p.object) p.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *p.object;
        o.setCollisionShape(p.built->shape.get());
        // The object is reused when a collider changes role, so its old role flags are cleared
        // first; a trigger that loses its body goes from kinematic to static.
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Static parts only need looking at when something moves against
        // them; parts riding on a body are checked every step.
        o.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // Forces the transform to be written even if the pose is unchanged, as the offset may
        // differ. It must be written before AddObject, which takes the bounding box from it.
        p.poseValid = false;
        SyncStandalone(p);
        AddObject(o, p.info, p.inWorld);
    } else {
        body->children.push_back(&p);
        body->compoundDirty = true;
    }
}

void Simulation::SyncStandalone(ColliderProxy& p) {
    if (!p.object) return;
    const Collider* c = p.get();
    if (!c) return;
    const Transform& t = c->transform();
    const Pose now = PoseOf(t);
    btCollisionObject& o = *p.object;
    o.setFriction(c->friction());
    o.setRestitution(c->bounciness());
    // Scale is not in the pose, but a change of it alters the shape key and comes in through
    // PlaceCollider.
    if (p.poseValid && now == p.pose) return;
    const btTransform world(ToBt(now.rotation), ToBt(t.TransformPoint(p.offsetScaled)));
    o.setWorldTransform(world);
    o.setInterpolationWorldTransform(world);
    p.pose = now;
    p.poseValid = true;
    if (p.inWorld) {
        // Bullet was told not to refresh the boxes of inactive objects, so a moved static part
        // would otherwise still be found at its old place.
        _dynamics->updateSingleAabb(&o);
        if (!p.body) WakeTouching(o);
    }
}

void Simulation::ApplySettings(BodyProxy& b, const BodySettings& s) {
    btRigidBody& body = *b.body;
    // Also true whenever settingsApplied was cleared, as after a compound rebuild, so the body is
    // then put back into the world below.
    const bool kinematicChanged = !b.settingsApplied || s.kinematic != b.applied.kinematic;
    b.applied = s;
    b.settingsApplied = true;

    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Without this flag Bullet would overwrite the body's own gravity with the world's when it is
    // added, undoing useGravity = false.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (s.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The stored inertia is for a mass of 1 and simply scales: 0.4 about an axis becomes 2 for
        // a mass of 5.
        body.setMassProps(s.mass, b.inertiaPerMass * s.mass);
        // The state has to be forced, because Bullet's ordinary activation does not leave
        // DISABLE_DEACTIVATION and a formerly kinematic body would never sleep.
        if (kinematicChanged) body.forceActivationState(ACTIVE_TAG);
    }
    body.setGravity(s.useGravity && !s.kinematic ? _dynamics->getGravity() : btVector3(0, 0, 0));
    body.setDamping(Damping(s.drag, s.dt), Damping(s.angularDrag, s.dt));
    const auto c = s.constraints;
    using RC = RigidbodyConstraints;
    // A factor of 0 cancels forces and impulses along that world axis; freezing only Y gives (1,
    // 0, 1).
    body.setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1,
                                   HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                   HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1,
                                    HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                    HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
    // setMassProps changes only the local inertia; the world-space inverse that torques use is
    // refreshed here.
    body.updateInertiaTensor();
    if (kinematicChanged) {
        // Start a kinematic body at rest where it is, with no made-up velocity.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (s.kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        ReinsertBody(b);  // pairs were filtered for the old kind
    }
    body.activate(true);
}

void Simulation::ReinsertBody(BodyProxy& b) {
    if (b.inWorld) _dynamics->removeRigidBody(b.body.get());
    // Set before the body is added, because PairFilter reads it while the new pairs form.
    b.kinematicInWorld = b.applied.kinematic;
    _dynamics->addRigidBody(b.body.get());
    b.inWorld = true;
}

// Rebuilds the body's shape around the centre of mass of its colliders, since Bullet takes a
// body's origin as that centre. The object stays where it is and its motion is preserved. Each
// child must have a built shape, which PlaceCollider ensures by listing only those.
void Simulation::RebuildCompound(BodyProxy& b) {
    btRigidBody& body = *b.body;
    // Read first, because both the body's transform and b.com are replaced further down.
    const btTransform objectWorld = b.ObjectTransform();
    const btVector3 oldCom = body.getCenterOfMassPosition();

    std::vector<MassPart> parts;
    parts.reserve(b.children.size());
    for (ColliderProxy* c : b.children) parts.push_back({&c->built->mass, c->childTransform});
    const MassFrame frame = ComputeMassFrame(parts, 1.0f);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    // Child placements are relative to the object and are shifted to the new centre: with an
    // unrotated centre at height 1, a child at 1.5 ends up at 0.5.
    const btTransform toCom = frame.com.inverse();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        compound->addChildShape(toCom * b.children[i]->childTransform, b.children[i]->built->shape.get());
        b.children[i]->childIndex = static_cast<int>(i);
    }

    // A lone collider whose frame is the centre-of-mass frame needs no
    // compound around it, which saves Bullet a layer on every contact.
    btCollisionShape* shape = compound.get();
    if (b.children.empty()) {
        shape = &b.empty;
    } else if (b.children.size() == 1 && NearlyIdentity(compound->getChildTransform(0))) {
        // The compound is still kept in the proxy, as ColliderProxy::WorldTransform reads the
        // child placement from it.
        shape = b.children[0]->built->shape.get();
    }
    // Pairs and contacts cached for the old shape must not survive the swap, so the body leaves
    // the world and is added again by ReinsertBody.
    if (b.inWorld) _dynamics->removeRigidBody(&body);
    b.inWorld = false;
    body.setCollisionShape(shape);
    b.compound = std::move(compound);  // the old one goes only after the body let go of it

    const bool comMoved = !(frame.com == b.com);
    b.com = frame.com;
    b.inertiaPerMass = frame.inertia;
    // Hinge pivots are stored relative to the centre of mass; the new generation changes the joint
    // key, so SyncJoint rebuilds them.
    if (comMoved) ++b.generation;
    const btTransform world = objectWorld * b.com;
    body.setWorldTransform(world);
    body.setInterpolationWorldTransform(world);
    // The same motion, seen from the new centre of mass.
    const btVector3 w = body.getAngularVelocity();
    // Spinning at (0, 0, 2) with the centre moved by (1, 0, 0) adds (0, 2, 0), the speed that
    // point of the body already had.
    body.setLinearVelocity(body.getLinearVelocity() + w.cross(world.getOrigin() - oldCom));
    b.compoundDirty = false;
    b.settingsApplied = false;  // mass and inertia again, and back into the world
}

// Works in a fixed order: child placements, compound, settings, pose. Settings need the inertia
// from the compound, and the pose needs its centre of mass.
void Simulation::SyncBody(BodyProxy& b) {
    Rigidbody* r = b.get();
    if (!r) return;
    const Transform& t = r->transform();
    const Pose now = PoseOf(t);

    // Where each solid collider sits in the body's frame.
    const btTransform objectInv = now.ToBt().inverse();
    for (ColliderProxy* c : b.children) {
        const Collider* col = c->get();
        if (!col) continue;
        const Transform& ct = col->transform();
        btTransform placement = btTransform::getIdentity();
        // On the body's own object the placement has exactly no rotation. Computing it through the
        // inverse pose would add rounding that varies with the pose, and the exact comparison
        // below would then mark the compound dirty.
        if (&ct != &t) {
            placement =
                objectInv * btTransform(ToBt(ct.rotation()), ToBt(ct.TransformPoint(c->offsetScaled)));
        } else if (c->offsetScaled != vec3(0.0f)) {
            placement.setOrigin(objectInv.getBasis() *
                                ToBt(ct.TransformPoint(c->offsetScaled) - now.position));
        }
        if (!(placement == c->childTransform)) {
            c->childTransform = placement;
            b.compoundDirty = true;
        }
    }
    if (b.compoundDirty) RebuildCompound(b);
    if (!b.children.empty()) {
        // One material per body: its first collider's.
        if (const Collider* first = b.children[0]->get()) {
            b.body->setFriction(first->friction());
            b.body->setRestitution(first->bounciness());
        }
    }

    // The step length is included because damping depends on it, so a changed dt applies the
    // settings again.
    const BodySettings s{r->mass(),       r->drag(),        r->angularDrag(), _lastStep,
                         r->useGravity(), r->isKinematic(), r->constraints()};
    if (!b.settingsApplied || !(s == b.applied)) ApplySettings(b, s);
    if (!b.inWorld) ReinsertBody(b);

    // WriteBack stores the pose it wrote, so a difference here means that something other than the
    // simulation moved the object.
    if (!(now == b.pose)) {
        btRigidBody& body = *b.body;
        const btTransform world = now.ToBt() * b.com;
        body.setWorldTransform(world);
        // A kinematic body gets its velocity from the move; a dynamic one is teleported.
        if (!b.applied.kinematic) body.setInterpolationWorldTransform(world);
        body.activate(true);
        b.pose = now;
        _dynamics->updateSingleAabb(&body);
    }
    if (b.pendingAngularAcceleration != vec3(0.0f)) {
        b.body->applyTorque(b.body->getInvInertiaTensorWorld().inverse() *
                            ToBt(b.pendingAngularAcceleration));
        b.pendingAngularAcceleration = vec3(0.0f);
    }
}

// Keeps the constraint in line with the joint. Bodies, anchors, axis and the collision flag are in
// the key and force a rebuild; motor and limits are set on the existing constraint every time.
void Simulation::SyncJoint(JointProxy& j) {
    HingeJoint* h = j.get();
    if (!h) return;
    auto found = _bodyByObject.find(&h->gameObject());
    BodyProxy* a = found == _bodyByObject.end() ? nullptr : found->second;
    Rigidbody* connected = h->connectedBody();
    BodyProxy* b = connected ? connected->_proxy : nullptr;
    if (b == a) b = nullptr;
    // No connected body at all means a hinge to the world. A connected body that is not in the
    // simulation means waiting, not falling back to the world.
    if (!a || (connected && !b)) {
        // Nothing to join yet (or the connected body is out): no constraint.
        if (j.constraint) _dynamics->removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.built = false;
        return;
    }

    JointKey key{a,
                 b,
                 a->generation,
                 b ? b->generation : 0u,
                 h->anchor(),
                 h->axis(),
                 h->autoConfigureConnectedAnchor(),
                 h->connectedAnchor(),
                 h->enableCollision()};
    if (!j.built || !(key == j.key)) {
        if (j.constraint) _dynamics->removeConstraint(j.constraint.get());
        j.constraint.reset();
        const Transform& ta = h->transform();
        const vec3 anchorWorld = ta.TransformPoint(h->anchor());
        vec3 axisWorld = Ray::Normalized(ta.TransformDirection(h->axis()));
        if (axisWorld == vec3(0.0f)) axisWorld = ta.right();
        const btTransform comA = a->body->getWorldTransform();
        // Bullet wants pivots and axes in the centre-of-mass frame, not the object's. The
        // transpose is the inverse of a pure rotation.
        const btVector3 pivotA = comA.inverse() * ToBt(anchorWorld);
        const btVector3 axisA = comA.getBasis().transpose() * ToBt(axisWorld);
        if (b) {
            const vec3 anchorB = h->autoConfigureConnectedAnchor()
                                     ? anchorWorld
                                     : connected->transform().TransformPoint(h->connectedAnchor());
            const btTransform comB = b->body->getWorldTransform();
            j.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, pivotA,
                                                               comB.inverse() * ToBt(anchorB), axisA,
                                                               comB.getBasis().transpose() * ToBt(axisWorld));
        } else {
            j.constraint = std::make_unique<btHingeConstraint>(*a->body, pivotA, axisA);
            // Frame B of a hinge to the world is in world space, so the connected anchor is used
            // as a world point. Only the origin is replaced, and Bullet's rotation stays.
            if (!h->autoConfigureConnectedAnchor()) {
                btTransform frameB = j.constraint->getBFrame();
                frameB.setOrigin(ToBt(h->connectedAnchor()));
                j.constraint->setFrames(j.constraint->getAFrame(), frameB);
            }
        }
        // Bullet's argument says whether to disable collisions between the linked bodies, hence
        // the negation.
        _dynamics->addConstraint(j.constraint.get(), !h->enableCollision());
        j.key = key;
        j.built = true;
        a->body->activate(true);
        if (b) b->body->activate(true);
    }

    btHingeConstraint& c = *j.constraint;
    const JointMotor& m = h->motor();
    const bool motorOn = h->useMotor() && m.force > 0;
    // A sleeping body would not respond to its motor. Waking happens only on a change, as doing it
    // every sync would keep jointed bodies from ever sleeping.
    if (motorOn != c.getEnableAngularMotor() ||
        (motorOn && (glm::radians(m.targetVelocity) != c.getMotorTargetVelocity()))) {
        a->body->activate(true);
        if (b) b->body->activate(true);
    }
    // Bullet limits the motor by impulse per step, so a force of 10 at dt 0.02 becomes 0.2.
    c.enableAngularMotor(motorOn, glm::radians(m.targetVelocity), m.force * _lastStep);
    if (h->useLimits()) {
        c.setLimit(glm::radians(h->limits().min), glm::radians(h->limits().max));
    } else {
        c.setLimit(1, -1);  // lower above upper: free
    }
}

// The order matters: placing colliders fills the bodies' child lists, SyncBody builds compounds
// from them, and joints come last because they read the resulting centres of mass and generations.
void Simulation::Sync() {
    if (_bodiesUnsorted) SortBodies();
    for (std::size_t i = 0; i < _colliders.size(); ++i)
        if (_colliders[i]->get()) PlaceCollider(*_colliders[i]);
    for (std::size_t i = 0; i < _bodies.size(); ++i) SyncBody(*_bodies[i]);
    for (std::size_t i = 0; i < _colliders.size(); ++i) SyncStandalone(*_colliders[i]);
    for (std::size_t i = 0; i < _joints.size(); ++i) SyncJoint(*_joints[i]);
}

// ---- step -----------------------------------------------------------------------------

void Simulation::WriteBack() {
    for (auto& b : _bodies) {
        // A kinematic body follows its transform rather than driving it, and a sleeping one has
        // not moved.
        if (!b->inWorld || b->applied.kinematic || !b->body->isActive()) continue;
        Rigidbody* r = b->get();
        if (!r) continue;
        const btTransform t = b->ObjectTransform();
        Transform& tr = r->transform();
        tr.SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        b->pose = PoseOf(tr);  // as the transform gives it back
    }
}

void Simulation::Step(float dt) {
    if (dt <= 0) return;
    // Set before Sync, which uses it for damping and motor impulses.
    _lastStep = dt;
    _bodiesUnsorted = true;  // parents before children when written back
    Sync();
    for (auto& b : _bodies) b->velocityBeforeStep = ToGlm(b->body->getLinearVelocity());
    // Zero substeps makes Bullet advance by exactly dt in one step, with no leftover time and no
    // interpolated transforms.
    _dynamics->stepSimulation(dt, 0, dt);
    WriteBack();
    _contacts->Process(*this);
}

// An unplaced or shapeless collider gives a default Bounds, and so does a solid one that has no
// child index until its body's compound is rebuilt.
Bounds Simulation::WorldBounds(const ColliderProxy& p) {
    Bounds out;
    if (!p.built || !p.placed) return out;
    if (!p.object && p.childIndex < 0) return out;
    btVector3 lo, hi;
    p.built->shape->getAabb(p.WorldTransform(), lo, hi);
    out.min = ToGlm(lo);
    out.max = ToGlm(hi);
    return out;
}

}  // namespace wb::physics_detail
