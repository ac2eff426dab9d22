#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/ray.h"
#include "engine/render/mesh.h"

namespace wb {

namespace physics_detail {
class Simulation;
struct ColliderProxy;
}  // namespace physics_detail

// What a collider's physical shape depends on; the physics service rebuilds
// the shape whenever this (or the object's scale) changes.
struct ShapeDesc {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    vec3 center{0.0f};
    vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    bool convex = false;

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

// A shape on its object. Without a Rigidbody on the object or an ancestor
// it is static; with one it moves with that body. A trigger collider takes
// part in no collision response and reports overlaps instead. The object's
// layer and tag are the collider's. Disabled colliders and colliders on
// inactive objects are out of the simulation and of every query.
//
// Settings may change at any time; the physics service notices before its
// next step or query.
class Collider : public Component {
public:
    void Fields(FieldVisitor& v) override {
        v("isTrigger", _isTrigger);
        v("friction", _friction);
        v("bounciness", _bounciness);
    }

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) { _isTrigger = trigger; }
    float friction() const { return _friction; }
    void SetFriction(float f) { _friction = f; }
    float bounciness() const { return _bounciness; }
    void SetBounciness(float b) { _bounciness = b; }

    // The body that moves this collider: the nearest enabled Rigidbody on
    // its object or an ancestor, or nullptr (a static collider).
    Rigidbody* attachedRigidbody() const;
    // World box around the shape as the physics service last placed it;
    // zero size at the object's position when the collider takes no part.
    Bounds bounds() const;
    // A ray against this collider alone (layers and trigger flag ignored).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;

    virtual ShapeDesc shapeDesc() const = 0;
    // The mesh the shape is built from, for mesh colliders.
    virtual std::shared_ptr<const Mesh> shapeMesh() const { return nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::Simulation;

    physics_detail::ColliderProxy* _proxy = nullptr;  // owned by the physics service while registered
    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
};

class BoxCollider final : public Collider {
    WB_COMPONENT(BoxCollider)

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", _center);
        v("size", _size);
    }
    // In the object's local space (scaled with it).
    const vec3& center() const { return _center; }
    void SetCenter(const vec3& c) { _center = c; }
    const vec3& size() const { return _size; }
    void SetSize(const vec3& s) { _size = s; }

    ShapeDesc shapeDesc() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Box;
        d.center = _center;
        d.size = _size;
        return d;
    }

private:
    vec3 _center{0.0f};
    vec3 _size{1.0f};
};

class SphereCollider final : public Collider {
    WB_COMPONENT(SphereCollider)

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", _center);
        v("radius", _radius);
    }
    const vec3& center() const { return _center; }
    void SetCenter(const vec3& c) { _center = c; }
    // Scaled by the largest axis of the object's scale.
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }

    ShapeDesc shapeDesc() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Sphere;
        d.center = _center;
        d.radius = _radius;
        return d;
    }

private:
    vec3 _center{0.0f};
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
    WB_COMPONENT(CapsuleCollider)

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", _center);
        v("radius", _radius);
        v("height", _height);
        v("direction", _direction);
    }
    const vec3& center() const { return _center; }
    void SetCenter(const vec3& c) { _center = c; }
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    // End to end, caps included (never less than twice the radius).
    float height() const { return _height; }
    void SetHeight(float h) { _height = h; }
    // The local axis: 0 x, 1 y, 2 z.
    int direction() const { return _direction; }
    void SetDirection(int axis) { _direction = axis; }

    ShapeDesc shapeDesc() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Capsule;
        d.center = _center;
        d.radius = _radius;
        d.height = _height;
        d.direction = _direction < 0 || _direction > 2 ? 1 : _direction;
        return d;
    }

private:
    vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    std::int32_t _direction = 1;
};

// A triangle mesh: exact triangles for static and kinematic use (ray hits
// report the triangle and its texture coordinate), or the mesh's convex
// hull when `convex` is set, as moving bodies need. A non-convex mesh on a
// non-kinematic body collides as its hull. Replacing the mesh, or editing
// it (its version changes), rebuilds the shape before the next step or
// query. Without a mesh, or with no triangles, the collider takes no part.
class MeshCollider final : public Collider {
    WB_COMPONENT(MeshCollider)

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("sharedMesh", _mesh);
        v("convex", _convex);
    }
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    bool convex() const { return _convex; }
    void SetConvex(bool convex) { _convex = convex; }

    ShapeDesc shapeDesc() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Mesh;
        d.mesh = _mesh.get();
        d.meshVersion = _mesh ? _mesh->Version() : 0;
        d.convex = _convex;
        return d;
    }
    std::shared_ptr<const Mesh> shapeMesh() const override { return _mesh; }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _convex = false;
};

}  // namespace wb
