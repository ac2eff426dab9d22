/*
 * Answers ray and sphere casts with either the closest hit or one hit per collider. Both public
 * casts sync, limit the length with QueryLength, let Cast gather raw hits from the broadphase
 * candidates, and have MakeHit turn these into results. A raw hit stores its distance as a
 * fraction of the limited length, so Cast and MakeHit must be given the same length. A radius of
 * zero or less selects the ray path, a larger one the sphere sweep.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/simulation.h"

// Ray and sphere casts. Bullet's own world queries report hits per
// collision object; a body's compound holds several colliders, so the
// candidates from the broadphase are tested here one collider at a time.

namespace wb::physics_detail {

namespace {

// The shape a candidate collider is tested with, where it is now.
struct Candidate {
    ColliderProxy* proxy;
    btCollisionObject* object;
    const btCollisionShape* shape;
    // For a body's child this is the child's own placement, not that of the collision object.
    btTransform world;
};

bool Passes(const ColliderProxy& p, const QueryFilter& f) {
    const Collider* c = p.get();
    if (!c || !p.built) return false;
    // A query aimed at one collider ignores the layer mask and the trigger setting.
    if (f.only) return &p == f.only;
    if (!(LayerBit(c->gameObject().layer()) & f.layers)) return false;
    return !p.trigger || f.triggers;
}

template <class Visit>
struct BroadphaseVisitor final : btBroadphaseRayCallback {
    // Fills in what Bullet's tree walk reads from the callback. For a ray from the origin to (0,
    // 0, 10) the inverse direction is (large, large, 1), the signs are all 0 and the greatest
    // distance is 10. A ray of no length gets the x axis, which avoids dividing by zero.
    BroadphaseVisitor(const btVector3& from, const btVector3& to, Visit& v) : visit(v) {
        btVector3 dir = to - from;
        const btScalar len = dir.length();
        dir = len > 0 ? dir / len : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // The reach is not shortened after a hit, so candidates arrive in no useful order and the
        // closest one is settled by the result callbacks.
        return true;
    }
    Visit& visit;
};

// Closest ray hit on the colliders it is shown, one at a time.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    // Makes Bullet use its GJK cast for rays against convex shapes.
    ClosestRay() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A ray that starts inside a solid shape does not see it.
        if (r.m_hitFraction <= 0 && !current->built->triangleMesh) return m_closestHitFraction;
        // Bullet compares later hits with this fraction, so a callback shared between colliders
        // keeps only the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best.collider = current;
        best.fraction = r.m_hitFraction;
        best.normal =
            ToGlm(normalInWorldSpace ? r.m_hitNormalLocal : currentWorld.getBasis() * r.m_hitNormalLocal);
        // The index only means something for a triangle mesh; -1 tells MakeHit to skip the
        // triangle data.
        best.triangle =
            r.m_localShapeInfo && current->built->triangleMesh ? r.m_localShapeInfo->m_triangleIndex : -1;
        best.shapeWorld = currentWorld;
        return r.m_hitFraction;
    }
    ColliderProxy* current = nullptr;
    btTransform currentWorld;
    RawHit best;
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Colliders the sphere overlaps at the start are not reported.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best.collider = current;
        best.fraction = r.m_hitFraction;
        best.normal =
            ToGlm(normalInWorldSpace ? r.m_hitNormalLocal : currentWorld.getBasis() * r.m_hitNormalLocal);
        // Taken from Bullet because the sphere touches beside the path of its centre, so the point
        // cannot be worked out from the ray as Cast does for rays.
        best.point = ToGlm(r.m_hitPointLocal);
        best.triangle =
            r.m_localShapeInfo && current->built->triangleMesh ? r.m_localShapeInfo->m_triangleIndex : -1;
        best.shapeWorld = currentWorld;
        return r.m_hitFraction;
    }
    ColliderProxy* current = nullptr;
    btTransform currentWorld;
    RawHit best;
};

vec3 Barycentric(const vec3& p, const vec3& a, const vec3& b, const vec3& c) {
    const vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    if (std::abs(denom) < 1e-20f) return vec3(1, 0, 0);
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    return vec3(1.0f - v - w, v, w);
}

}  // namespace

// Shows visit each collider that passes the filter and whose object the broadphase finds along the
// path. The two box corners widen that search: zero for a ray, minus and plus the radius for a
// sphere.
template <class Visit>
void Simulation::ForEachCandidate(const btVector3& from, const btVector3& to, const btVector3& aabbMin,
                                  const btVector3& aabbMax, const QueryFilter& filter, Visit&& visit) {
    auto onObject = [&](btCollisionObject* object) {
        const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
        if (!info) return;
        if (info->kind == ObjectInfo::Kind::Collider) {
            ColliderProxy& p = *info->collider;
            if (Passes(p, filter))
                visit(Candidate{&p, object, p.built->shape.get(), object->getWorldTransform()});
            return;
        }
        const BodyProxy& b = *info->body;
        if (!b.compound) return;
        for (ColliderProxy* p : b.children) {
            // A child without a valid index has no transform in the compound to be tested at.
            if (!Passes(*p, filter) || p->childIndex < 0 || p->childIndex >= b.compound->getNumChildShapes())
                continue;
            const btTransform world =
                object->getWorldTransform() * b.compound->getChildTransform(p->childIndex);
            visit(Candidate{p, object, p->built->shape.get(), world});
        }
    };
    BroadphaseVisitor<decltype(onObject)> cb(from, to, onObject);
    _broadphase->rayTest(from, to, cb, aabbMin, aabbMax);
}

// Cuts the distance to what can still reach the broadphase bounds, so an infinite maximum yields a
// finite end point. With bounds from -10 to 10 on each axis and a ray starting 20 from their
// centre, the limit is 20 + 17.32 + 1 = 38.32. The negated test also turns NaN into 0, for which
// Cast returns no hits.
float Simulation::QueryLength(const Ray& ray, float radius, float maxDistance) const {
    if (!(maxDistance > 0)) return 0;
    btVector3 lo, hi;
    _broadphase->getBroadphaseAabb(lo, hi);
    const vec3 centre = ToGlm((lo + hi) * 0.5f);
    const float reach = glm::length(ray.origin - centre) + glm::length(ToGlm(hi - lo)) * 0.5f + radius + 1.0f;
    return std::min(maxDistance, reach);
}

std::vector<RawHit> Simulation::Cast(const Ray& ray, float radius, float length, const QueryFilter& filter,
                                     bool all) {
    std::vector<RawHit> hits;
    if (length <= 0 || ray.direction == vec3(0.0f)) return hits;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.GetPoint(length));
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);

    if (radius <= 0) {
        ClosestRay shared;
        ForEachCandidate(from, to, btVector3(0, 0, 0), btVector3(0, 0, 0), filter, [&](const Candidate& c) {
            // A fresh callback per collider starts with no closest hit, so with all set a near
            // collider does not hide those behind it. Each collider still gives at most one hit,
            // its nearest.
            ClosestRay own;
            ClosestRay& cb = all ? own : shared;
            cb.current = c.proxy;
            cb.currentWorld = c.world;
            btCollisionWorld::rayTestSingle(fromT, toT, c.object, c.shape, c.world, cb);
            if (all && own.best.collider) hits.push_back(own.best);
        });
        if (!all && shared.best.collider) hits.push_back(shared.best);
    } else {
        btSphereShape sphere(radius);
        const btVector3 extent(radius, radius, radius);
        ClosestSweep shared;
        ForEachCandidate(from, to, -extent, extent, filter, [&](const Candidate& c) {
            ClosestSweep own;
            ClosestSweep& cb = all ? own : shared;
            cb.current = c.proxy;
            cb.currentWorld = c.world;
            btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, c.object, c.shape, c.world, cb, 0);
            if (all && own.best.collider) hits.push_back(own.best);
        });
        if (!all && shared.best.collider) hits.push_back(shared.best);
    }
    for (RawHit& h : hits) {
        // Sweeps already carry their contact point; a ray's follows from its fraction.
        if (radius <= 0) h.point = ray.GetPoint(h.fraction * length);
    }
    return hits;
}

RaycastHit Simulation::MakeHit(const RawHit& raw, const Ray& ray, float length) const {
    RaycastHit hit;
    hit.collider = raw.collider->component;
    hit.point = raw.point;
    hit.distance = raw.fraction * length;
    hit.normal = Ray::Normalized(raw.normal);

    // The raw hit must name a collider whose shape is still built.
    const BuiltShape& shape = *raw.collider->built;
    // Checks the last of the three indices: triangle 5 reads entries 15 to 17, so at least 18 are
    // needed.
    if (shape.triangleMesh && raw.triangle >= 0 &&
        static_cast<std::size_t>(raw.triangle) * 3 + 2 < shape.indices.size()) {
        const std::size_t t = static_cast<std::size_t>(raw.triangle) * 3;
        const int i[3] = {shape.indices[t], shape.indices[t + 1], shape.indices[t + 2]};
        const vec3 s = ToGlm(shape.shape->getLocalScaling());  // 1 unless under a scaled shape
        vec3 corner[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t v = static_cast<std::size_t>(i[k]) * 3;
            corner[k] = vec3(shape.vertices[v], shape.vertices[v + 1], shape.vertices[v + 2]) * s;
        }
        // The corners are in the shape's own space, so the hit point is brought there before the
        // weights are computed.
        const vec3 local = ToGlm(raw.shapeWorld.inverse() * ToBt(hit.point));
        hit.triangleIndex = raw.triangle;
        hit.barycentricCoordinate = Barycentric(local, corner[0], corner[1], corner[2]);
        // The face normal replaces Bullet's, also where a sphere touched an edge. A triangle
        // without area has no such normal and keeps the one reported.
        const vec3 n =
            ToGlm(raw.shapeWorld.getBasis() * ToBt(glm::cross(corner[1] - corner[0], corner[2] - corner[0])));
        if (glm::length(n) > 0) hit.normal = glm::normalize(n);
        const std::vector<vec2>* uv = shape.mesh ? &shape.mesh->Uv0() : nullptr;
        // Unless the mesh has a coordinate for the highest of the three indices, textureCoord
        // keeps its default.
        if (uv && uv->size() > static_cast<std::size_t>(std::max({i[0], i[1], i[2]}))) {
            const vec3& w = hit.barycentricCoordinate;
            hit.textureCoord = (*uv)[i[0]] * w.x + (*uv)[i[1]] * w.y + (*uv)[i[2]] * w.z;
        }
    }
    // Face the side the query came from.
    if (glm::dot(hit.normal, ray.direction) > 0) hit.normal = -hit.normal;
    return hit;
}

bool Simulation::CastClosest(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                             RaycastHit& out) {
    // Must come first, as both the length and the candidates are read from the broadphase.
    Sync();
    const float length = QueryLength(ray, radius, maxDistance);
    const std::vector<RawHit> hits = Cast(ray, radius, length, filter, false);
    // On a miss, out is left untouched.
    if (hits.empty()) return false;
    out = MakeHit(hits.front(), ray, length);
    return true;
}

std::vector<RaycastHit> Simulation::CastAll(const Ray& ray, float radius, float maxDistance,
                                            const QueryFilter& filter) {
    Sync();
    const float length = QueryLength(ray, radius, maxDistance);
    std::vector<RawHit> raw = Cast(ray, radius, length, filter, true);
    // Candidates come in tree order, so they are sorted from near to far; hits at equal fractions
    // keep the order in which they were found.
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(raw.size());
    for (const RawHit& h : raw) out.push_back(MakeHit(h, ray, length));
    return out;
}

}  // namespace wb::physics_detail
