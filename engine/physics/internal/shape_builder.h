#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"

namespace wb::physics_detail {

// How a shape's material is spread, in the shape's own frame, per unit mass.
struct MassShape {
    float volume = 0.0f;
    vec3 centroid{0.0f};
    glm::mat3 inertia{0.0f};  // about the centroid, divided by the mass
};

// What the shape of one collider was built from; a change rebuilds it.
struct ShapeKey {
    ShapeDesc desc;
    vec3 scale{1.0f};
    bool hullOnly = false;  // a mesh on a moving body collides as its hull
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

// A Bullet shape and what it keeps alive. Meshes keep their own copy of the
// positions and indices (Bullet reads them in place) and the mesh itself,
// so texture coordinates can be read at hits.
struct BuiltShape {
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;  // what goes into the world
    std::unique_ptr<btCollisionShape> inner;  // the unscaled triangle tree under a scaled shape
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<int> indices;          // 3 per triangle, every sub-mesh in order
    std::vector<btScalar> vertices;    // x, y, z per vertex, unscaled
    std::shared_ptr<const Mesh> mesh;  // triangle meshes: for texture coordinates
    bool triangleMesh = false;
    MassShape mass;
};

// Nullptr when the collider cannot make a shape (no mesh, no triangles, a
// hull of coincident points).
std::unique_ptr<BuiltShape> BuildShape(const ShapeKey& key, std::shared_ptr<const Mesh> mesh);

// Offset of the shape's frame from the collider object's origin, in the
// object's scaled local space (the collider's centre).
inline vec3 ShapeOffset(const ShapeDesc& d) {
    return d.kind == ShapeDesc::Kind::Mesh ? vec3(0.0f) : d.center;
}

}  // namespace wb::physics_detail
