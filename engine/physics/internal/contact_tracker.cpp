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

ColliderProxy* ContactTracker::Resolve(const ObjectInfo& info, int childIndex) {
    if (info.kind == ObjectInfo::Kind::Collider) return info.collider;
    const auto& children = info.body->children;
    if (children.empty()) return nullptr;
    if (children.size() > 1 && childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
        return children[static_cast<std::size_t>(childIndex)];
    return children[0];
}

void ContactTracker::Gather(Simulation& sim, std::vector<Pair>& pairs, Index& index) {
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
            if (pt.getDistance() > kContactOffset) continue;
            ColliderProxy* c0 = Resolve(*info0, pt.m_index0);
            ColliderProxy* c1 = Resolve(*info1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->get() || !c1->get()) continue;
            // Side a has the lower id; Bullet's normal points from body 1 to body 0.
            const bool swap = c1->id < c0->id;
            ColliderProxy* a = swap ? c1 : c0;
            ColliderProxy* b = swap ? c0 : c1;
            const vec3 towardsA = ToGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);

            const PairKey key{a->id, b->id};
            auto [it, fresh] = index.try_emplace(key, pairs.size());
            if (fresh) {
                Pair pair;
                pair.key = key;
                pair.trigger = a->trigger || b->trigger;
                pair.a = a->component;
                pair.b = b->component;
                if (a->body) pair.bodyA = a->body->component;
                if (b->body) pair.bodyB = b->body->component;
                const vec3 va = a->body ? a->body->velocityBeforeStep : vec3(0.0f);
                const vec3 vb = b->body ? b->body->velocityBeforeStep : vec3(0.0f);
                pair.relativeVelocity = vb - va;
                pairs.push_back(std::move(pair));
            }
            Pair& pair = pairs[it->second];
            if (pair.trigger) continue;
            ContactPoint cp;
            cp.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = towardsA;
            cp.separation = pt.getDistance();
            cp.thisCollider = pair.a;
            cp.otherCollider = pair.b;
            pair.contacts.push_back(cp);
            pair.impulse += towardsA * pt.getAppliedImpulse();
        }
    }
}

void ContactTracker::Process(Simulation& sim) {
    std::vector<Pair> current;
    Index index;
    Gather(sim, current, index);

    // Work out every event before the first call: listeners may change
    // anything, even run another step.
    std::vector<Phase> phases;
    phases.reserve(current.size());
    for (const Pair& p : current) phases.push_back(_touchingIndex.count(p.key) ? Phase::Stay : Phase::Enter);
    std::vector<Pair> exits;
    for (const PairState& s : _touching)
        if (!index.count(s.key)) exits.push_back(Pair{s, {}, vec3(0.0f), vec3(0.0f)});
    _touching.clear();
    _touching.reserve(current.size());
    for (const Pair& p : current) _touching.push_back(p);
    _touchingIndex = std::move(index);

    for (std::size_t i = 0; i < current.size(); ++i) Dispatch(current[i], phases[i]);
    for (const Pair& p : exits) Dispatch(p, Phase::Exit);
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
    Ref<GameObject> objects[2] = {Ref<GameObject>(&me->gameObject()), Ref<GameObject>()};
    if (const Rigidbody* body = selfBody.get(); body && &body->gameObject() != &me->gameObject())
        objects[1] = Ref<GameObject>(&body->gameObject());
    if (!HasListener(objects[0].get()) && !HasListener(objects[1].get())) return;

    if (pair.trigger) {
        for (const Ref<GameObject>& object : objects) {
            ForEachListener(object, [&](ContactListener& l) {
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
    c.contacts = pair.contacts;
    c.impulse = sideB ? -pair.impulse : pair.impulse;
    if (sideB) {
        for (ContactPoint& cp : c.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    }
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
