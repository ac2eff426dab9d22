/*
 * Connects colliders to the physics service: enabling adds one to its world's PhysicsWorld,
 * disabling or destroying removes it through its proxy, and queries treat a null proxy as taking
 * no part.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/internal/simulation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace wb {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Add(*this);
}

void Collider::OnDisable() {
    if (_proxy) _proxy->sim->Remove(*this);
}

void Collider::OnDestroy() {
    if (_proxy) _proxy->sim->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Walks from the object itself towards the root, so the nearest enabled body wins and disabled
    // ones are passed over.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(&o->component(i));
            if (body && body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const vec3 at = transform().position();
    if (!_proxy) return Bounds{at, at};
    _proxy->sim->Sync();
    // Tested again because Sync may have changed the registration, and the proxy is dereferenced
    // next.
    if (!_proxy) return Bounds{at, at};
    const Bounds b = physics_detail::Simulation::WorldBounds(*_proxy);
    // An empty box is moved to the object's position.
    return b.Size() == vec3(0.0f) ? Bounds{at, at} : b;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!_proxy) return false;
    physics_detail::QueryFilter filter;
    filter.only = _proxy;
    return _proxy->sim->CastClosest(ray, 0, maxDistance, filter, hit);
}

}  // namespace wb
