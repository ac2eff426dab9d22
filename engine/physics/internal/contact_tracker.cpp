/*
 * Compares the contacts Bullet holds after a step with the pairs kept from the previous run and
 * calls the listeners on both sides. Gather folds all manifold points into one Pair per two
 * colliders, Process picks a phase for each pair and stores the new state, and Dispatch then
 * reports it to side a and side b in turn. Pair data is stored as side a sees it and is mirrored
 * for side b only when it is delivered.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <utility>

#include "engine/physics/contact_listener.h"
#include "engine/physics/internal/simulation.h"

namespace wb::physics_detail {

namespace {

// Shapes closer than this count as touching (Bullet keeps points a little
// apart, so resting contacts do not flicker).
constexpr float kContactOffset = 0.01f;

bool HasListener(const GameObject* object) {
    if (!object) return false;
    for (std::size_t i = 0; i < object->componentCount(); ++i)
        if (dynamic_cast<ContactListener*>(&object->component(i))) return true;
    return false;
}

// Components may be added while the calls run; destroyed ones stay until
// the end of the frame, so indexing stays valid.
template <class Call>
void ForEachListener(const Ref<GameObject>& object, Call&& call) {
    for (std::size_t i = 0; object && i < object->componentCount(); ++i)
        if (auto* listener = dynamic_cast<ContactListener*>(&object->component(i))) call(*listener);
}

}  // namespace

// Finds the collider behind a contact point. A body's child index is looked up in its children, so
// these must stand in the order of the compound's shapes: with three children, index 2 gives the
// third, while -1 or 3 falls back to the first. With a single child the index is ignored.
ColliderProxy* ContactTracker::Resolve(const ObjectInfo& info, int childIndex) {
    if (info.kind == ObjectInfo::Kind::Collider) return info.collider;
    const auto& children = info.body->children;
    if (children.empty()) return nullptr;
    if (children.size() > 1 && childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
        return children[static_cast<std::size_t>(childIndex)];
    return children[0];
}

bool ContactTracker::Heard(const ColliderProxy& side, ListenerCache& cache) {
    auto ask = [&](const GameObject* o) {
        // The false is only a placeholder: a new entry is filled in on the next line, and later
        // pairs with the same object reuse the answer instead of walking its components again.
        auto [it, fresh] = cache.try_emplace(o, false);
        if (fresh) it->second = HasListener(o);
        return it->second;
    };
    const Collider* c = side.get();
    if (!c) return false;
    if (ask(&c->gameObject())) return true;
    const Rigidbody* body = side.body ? side.body->get() : nullptr;
    return body && &body->gameObject() != &c->gameObject() && ask(&body->gameObject());
}

void ContactTracker::Gather(Simulation& sim, std::vector<Pair>& pairs, Index& index) {
    ListenerCache listeners;
    btCollisionDispatcher& dispatcher = *sim._dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const auto* info0 = static_cast<const ObjectInfo*>(manifold->getBody0()->getUserPointer());
        const auto* info1 = static_cast<const ObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (!info0 || !info1) continue;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // The distance is negative when the shapes overlap, so -0.005 counts as touching,
            // while a point 0.02 apart is left out. A manifold with only such distant points makes
            // no pair.
            if (pt.getDistance() > kContactOffset) continue;
            ColliderProxy* c0 = Resolve(*info0, pt.m_index0);
            ColliderProxy* c1 = Resolve(*info1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->get() || !c1->get()) continue;
            // Side a has the lower id; Bullet's normal points from body 1 to body 0.
            const bool swap = c1->id < c0->id;
            ColliderProxy* a = swap ? c1 : c0;
            ColliderProxy* b = swap ? c0 : c1;

            // Ordering by id gives one key per pair: colliders 7 and 3 become {3, 7} whichever
            // Bullet lists first, so points from several manifolds land in the same Pair.
            const PairKey key{a->id, b->id};
            // The index stores positions rather than pointers, because pairs may move its elements
            // as it grows.
            auto [it, fresh] = index.try_emplace(key, pairs.size());
            if (fresh) {
                Pair& pair = pairs.emplace_back();
                pair.key = key;
                pair.trigger = a->trigger || b->trigger;
                pair.heard = Heard(*a, listeners) || Heard(*b, listeners);
                pair.a = a->component;
                pair.b = b->component;
                if (a->body) pair.bodyA = a->body->component;
                if (b->body) pair.bodyB = b->body->component;
                // A side without a body counts as standing still. With a at rest and b falling at
                // (0, -5, 0), the stored value is (0, -5, 0).
                const vec3 va = a->body ? a->body->velocityBeforeStep : vec3(0.0f);
                const vec3 vb = b->body ? b->body->velocityBeforeStep : vec3(0.0f);
                pair.relativeVelocity = vb - va;
            }
            Pair& pair = pairs[it->second];
            // Such a pair gets no contact points but stays in the list, since the next run needs
            // its key to tell Stay from Enter.
            if (pair.trigger || !pair.heard) continue;
            // The normal points to Bullet's body 0. After a swap that is side b, so it is negated
            // to point to side a again.
            const vec3 towardsA = ToGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            pair.contacts.push_back(
                {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f, towardsA,
                 pt.getDistance()});
            pair.impulse += towardsA * pt.getAppliedImpulse();
        }
    }
}

void ContactTracker::Process(Simulation& sim) {
    // A listener may run another step from inside its call; the buffers in
    // use are taken out of the tracker so that inner run gets its own.
    std::vector<Pair> current = std::move(_spare);
    Index index = std::move(_spareIndex);
    current.clear();
    index.clear();
    Gather(sim, current, index);

    // Work out every event before the first call: listeners may change anything.
    std::vector<Phase> phases;
    phases.reserve(current.size());
    // _touchingIndex still holds the previous run's keys here, so this must come before the swap
    // below. Unheard pairs get a phase too, which keeps phases and current aligned by index.
    for (const Pair& p : current) phases.push_back(_touchingIndex.count(p.key) ? Phase::Stay : Phase::Enter);
    std::vector<Pair> exits;
    // Pairs that were touching and are now absent from the new index have ended. No manifold
    // points remain for them, so they go out with no contacts and with zero impulse and velocity.
    for (const PairState& s : _touching)
        if (!index.count(s.key)) exits.push_back(Pair{s, {}, vec3(0.0f), vec3(0.0f)});
    // The new state is stored before any listener is called, so a step run from inside a callback
    // compares against this one and does not repeat its Enter events.
    _touching.clear();
    _touching.reserve(current.size());
    // Only the PairState part is copied; contact points and impulses are dropped.
    for (const Pair& p : current) _touching.push_back(p);
    std::swap(_touchingIndex, index);

    for (std::size_t i = 0; i < current.size(); ++i)
        if (current[i].heard) Dispatch(current[i], phases[i]);
    // Exits are not filtered by heard, which dates from the earlier run; DispatchSide looks for
    // listeners itself.
    for (const Pair& p : exits) Dispatch(p, Phase::Exit);

    _spare = std::move(current);
    // Since the swap, index holds the previous run's map, whose storage is reused here.
    _spareIndex = std::move(index);
}

void ContactTracker::Dispatch(const Pair& pair, Phase phase) {
    DispatchSide(pair, phase, false);
    DispatchSide(pair, phase, true);
}

void ContactTracker::DispatchSide(const Pair& pair, Phase phase, bool sideB) {
    const Ref<Collider>& self = sideB ? pair.b : pair.a;
    const Ref<Collider>& other = sideB ? pair.a : pair.b;
    const Ref<Rigidbody>& selfBody = sideB ? pair.bodyB : pair.bodyA;
    const Ref<Rigidbody>& otherBody = sideB ? pair.bodyA : pair.bodyB;
    const Collider* me = self.get();
    if (!me) return;  // gone: hears nothing
    // The second entry stays empty when the body sits on the collider's own object, so its
    // listeners are not called twice. Refs are used because a callback may destroy either object.
    Ref<GameObject> objects[2] = {Ref<GameObject>(&me->gameObject()), Ref<GameObject>()};
    if (const Rigidbody* body = selfBody.get(); body && &body->gameObject() != &me->gameObject())
        objects[1] = Ref<GameObject>(&body->gameObject());
    if (!HasListener(objects[0].get()) && !HasListener(objects[1].get())) return;

    if (pair.trigger) {
        for (const Ref<GameObject>& object : objects) {
            ForEachListener(object, [&](ContactListener& l) {
                // Fetched again for each listener, as an earlier one may have destroyed the other
                // collider.
                Collider* o = other.get();
                if (!o) return;
                switch (phase) {
                    case Phase::Enter:
                        l.OnTriggerEnter(*o);
                        break;
                    case Phase::Stay:
                        l.OnTriggerStay(*o);
                        break;
                    case Phase::Exit:
                        l.OnTriggerExit(*o);
                        break;
                }
            });
        }
        return;
    }

    Collision c;
    c.collider = other;
    c.rigidbody = otherBody;
    c.impulse = sideB ? -pair.impulse : pair.impulse;
    c.contacts.reserve(pair.contacts.size());
    for (const RawContact& raw : pair.contacts)
        c.contacts.push_back({raw.point, sideB ? -raw.normal : raw.normal, raw.separation, self, other});
    // Each side receives the other's velocity minus its own: if b moves at (0, -5, 0) towards a
    // resting a, then a is told (0, -5, 0) and b (0, 5, 0).
    c.relativeVelocity = sideB ? -pair.relativeVelocity : pair.relativeVelocity;
    for (const Ref<GameObject>& object : objects) {
        ForEachListener(object, [&](ContactListener& l) {
            switch (phase) {
                case Phase::Enter:
                    l.OnCollisionEnter(c);
                    break;
                case Phase::Stay:
                    l.OnCollisionStay(c);
                    break;
                case Phase::Exit:
                    l.OnCollisionExit(c);
                    break;
            }
        });
    }
}

}  // namespace wb::physics_detail
