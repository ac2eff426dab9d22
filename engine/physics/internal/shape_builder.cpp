#include "engine/physics/internal/shape_builder.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/physics/internal/hull_points.h"

namespace wb::physics_detail {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMinExtent = 1e-5f;
// Bullet rounds convex shapes by a margin; hulls are shrunk by it first so
// the rounded shape matches the mesh.
constexpr float kHullMargin = 0.01f;

float MaxAbs(const vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Scale components too close to zero would make shapes degenerate.
vec3 SafeScale(const vec3& s) {
    vec3 r = s;
    for (int i = 0; i < 3; ++i)
        if (std::abs(r[i]) < 1e-6f) r[i] = r[i] < 0 ? -1e-6f : 1e-6f;
    return r;
}

MassShape BoxMass(const vec3& half) {
    MassShape m;
    m.volume = 8.0f * half.x * half.y * half.z;
    const vec3 sq = half * half;
    m.inertia = glm::mat3(1.0f);
    m.inertia[0][0] = (sq.y + sq.z) / 3.0f;
    m.inertia[1][1] = (sq.x + sq.z) / 3.0f;
    m.inertia[2][2] = (sq.x + sq.y) / 3.0f;
    return m;
}

// Volume, centroid and inertia of a closed, outward-wound triangle surface,
// from signed tetrahedra against the first vertex.
MassShape SurfaceMass(const std::vector<vec3>& points, const std::vector<int>& tris) {
    MassShape out;
    if (points.empty() || tris.size() < 3) return out;
    const vec3 ref = points[0];
    double volume = 0;
    glm::dvec3 moment(0.0);
    glm::dmat3 second(0.0);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::dvec3 a = glm::dvec3(points[tris[t]] - ref);
        const glm::dvec3 b = glm::dvec3(points[tris[t + 1]] - ref);
        const glm::dvec3 c = glm::dvec3(points[tris[t + 2]] - ref);
        const double det = glm::dot(a, glm::cross(b, c));
        const double v = det / 6.0;
        volume += v;
        moment += v * (a + b + c) / 4.0;
        const glm::dvec3 s = a + b + c;
        // Integral of x x^T over the tetrahedron (0, a, b, c).
        second += (det / 120.0) * (glm::outerProduct(a, a) + glm::outerProduct(b, b) +
                                   glm::outerProduct(c, c) + glm::outerProduct(s, s));
    }
    if (volume < 0) {
        volume = -volume;
        moment = -moment;
        second = -second;
    }
    if (volume < 1e-12) return out;
    const glm::dvec3 centroid = moment / volume;
    const glm::dmat3 cov = second - volume * glm::outerProduct(centroid, centroid);
    const double trace = cov[0][0] + cov[1][1] + cov[2][2];
    const glm::dmat3 inertia = (glm::dmat3(trace) - cov) / volume;
    out.volume = static_cast<float>(volume);
    out.centroid = vec3(centroid) + ref;
    out.inertia = glm::mat3(inertia);
    return out;
}

// Points as Bullet takes them: x, y, z in a row.
std::vector<btScalar> Coordinates(std::span<const vec3> points) {
    std::vector<btScalar> coords;
    coords.reserve(points.size() * 3);
    for (const vec3& p : points) coords.insert(coords.end(), {p.x, p.y, p.z});
    return coords;
}

// The faces of a computed hull, fanned into triangles.
std::vector<int> HullTriangles(const btConvexHullComputer& hull) {
    std::vector<int> tris;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const int v0 = first->getSourceVertex();
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        while (e->getTargetVertex() != v0) {
            tris.insert(tris.end(), {v0, e->getSourceVertex(), e->getTargetVertex()});
            e = e->getNextEdgeOfFace();
        }
    }
    return tris;
}

std::vector<vec3> HullVertices(const btConvexHullComputer& hull) {
    std::vector<vec3> points;
    points.reserve(static_cast<std::size_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i) points.push_back(ToGlm(hull.vertices[i]));
    return points;
}

struct ShrunkHull {
    std::vector<vec3> points;
    float margin = 0.0f;
};

// The hull moved inwards by margin on every face, so the shape Bullet
// rounds by that margin matches the hull. Each corner goes where the
// planes of its faces, moved in, meet (solved in the least-squares sense
// for corners of more than three faces). The margin is held to a quarter
// of the hull's smallest depth, and is 0 for a flat hull.
ShrunkHull ShrinkHull(const btConvexHullComputer& hull, const std::vector<vec3>& corners, float margin) {
    ShrunkHull out{corners, 0.0f};
    const int faceCount = hull.faces.size();
    if (faceCount < 4 || margin <= 0.0f) return out;
    std::vector<glm::dvec3> normals(static_cast<std::size_t>(faceCount));
    std::vector<double> offsets(static_cast<std::size_t>(faceCount));
    std::vector<int> faceOfEdge(static_cast<std::size_t>(hull.edges.size()), -1);
    glm::dvec3 middle(0.0);
    for (const vec3& c : corners) middle += glm::dvec3(c);
    middle /= static_cast<double>(corners.size());
    double depth = INFINITY;
    for (int f = 0; f < faceCount; ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        glm::dvec3 normal(0.0), centre(0.0);
        int n = 0;
        do {
            faceOfEdge[static_cast<std::size_t>(e - &hull.edges[0])] = f;
            const glm::dvec3 a(corners[static_cast<std::size_t>(e->getSourceVertex())]);
            const glm::dvec3 b(corners[static_cast<std::size_t>(e->getTargetVertex())]);
            normal += glm::cross(a, b);  // Newell's normal of the face loop
            centre += a;
            ++n;
            e = e->getNextEdgeOfFace();
        } while (e != first);
        const double length = glm::length(normal);
        if (!(length > 0.0)) return out;
        normals[static_cast<std::size_t>(f)] = normal / length;
        offsets[static_cast<std::size_t>(f)] =
            glm::dot(normals[static_cast<std::size_t>(f)], centre / double(n));
        depth = std::min(depth, offsets[static_cast<std::size_t>(f)] -
                                    glm::dot(normals[static_cast<std::size_t>(f)], middle));
    }
    const double amount = std::min(static_cast<double>(margin), 0.25 * depth);
    if (!(amount > 0.0)) return out;

    std::vector<const btConvexHullComputer::Edge*> outgoing(corners.size(), nullptr);
    for (int i = 0; i < hull.edges.size(); ++i) {
        const btConvexHullComputer::Edge* e = &hull.edges[i];
        auto& slot = outgoing[static_cast<std::size_t>(e->getSourceVertex())];
        if (!slot) slot = e;
    }
    for (std::size_t v = 0; v < corners.size(); ++v) {
        const btConvexHullComputer::Edge* first = outgoing[v];
        if (!first) continue;
        glm::dmat3 a(0.0);
        glm::dvec3 b(0.0), sum(0.0);
        const btConvexHullComputer::Edge* e = first;
        do {
            const int f = faceOfEdge[static_cast<std::size_t>(e - &hull.edges[0])];
            if (f >= 0) {
                const glm::dvec3& n = normals[static_cast<std::size_t>(f)];
                a += glm::outerProduct(n, n);
                b += n * (offsets[static_cast<std::size_t>(f)] - amount);
                sum += n;
            }
            e = e->getNextEdgeOfVertex();
        } while (e != first);
        const double det = glm::determinant(a);
        glm::dvec3 moved = glm::dvec3(corners[v]) - amount * glm::normalize(sum);
        // Three or more faces meeting at a corner span every direction; a
        // nearly flat corner keeps the simple move along its mean normal.
        if (det > 1e-9) {
            const glm::dvec3 solved = glm::inverse(a) * b;
            if (glm::length(solved - glm::dvec3(corners[v])) < 8.0 * amount) moved = solved;
        }
        out.points[v] = vec3(moved);
    }
    out.margin = static_cast<float>(amount);
    return out;
}

// The mass of a closed mesh whose (scaled) positions are points, from its
// own triangles (every sub-mesh); a volume of 0 when the surface is open. A
// closed surface encloses the same volume seen from any point, an open one
// does not, so two reference points tell them apart.
MassShape ClosedMeshMass(const Mesh& mesh, const std::vector<vec3>& points) {
    std::vector<int> tris;
    tris.reserve(mesh.TriangleCount() * 3);
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        for (std::uint32_t i : mesh.Triangles(s))
            if (i < points.size()) tris.push_back(static_cast<int>(i));
    tris.resize(tris.size() - tris.size() % 3);
    MassShape mass = SurfaceMass(points, tris);
    if (mass.volume <= 0 || points.empty()) return {};
    // The same surface seen from the far corner of its bounds.
    vec3 far = points[0];
    for (const vec3& p : points) far = glm::max(far, p);
    double volume = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::dvec3 a = glm::dvec3(points[tris[t]] - far);
        const glm::dvec3 b = glm::dvec3(points[tris[t + 1]] - far);
        const glm::dvec3 c = glm::dvec3(points[tris[t + 2]] - far);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    if (std::abs(std::abs(volume) - mass.volume) > 1e-4 * mass.volume) return {};
    return mass;
}

std::unique_ptr<BuiltShape> BuildHull(std::unique_ptr<BuiltShape> built, const Mesh& mesh,
                                      const vec3& scale) {
    const auto& src = mesh.Vertices();
    if (src.empty()) return nullptr;
    // A bounded number of the mesh's outermost points make the collision
    // hull: an exact hull of every point, and shrinking it by the margin,
    // would cost far more than the split that made the mesh.
    std::vector<vec3> scaled;
    scaled.reserve(src.size());
    for (const vec3& p : src) scaled.push_back(p * scale);
    const std::vector<vec3> kept = ReduceHullPoints(scaled);
    if (kept.empty()) return nullptr;
    const std::vector<btScalar> coords = Coordinates(kept);
    const int keptCount = static_cast<int>(kept.size());

    btConvexHullComputer hull;
    if (hull.compute(coords.data(), sizeof(btScalar) * 3, keptCount, 0, 0) < 0 || hull.vertices.size() < 1)
        return nullptr;
    const std::vector<vec3> corners = HullVertices(hull);
    const float extent = MaxAbs(mesh.GetBounds().Size() * scale);
    const ShrunkHull shrunk = ShrinkHull(hull, corners, std::min(kHullMargin, extent * 0.05f));
    auto shape = std::make_unique<btConvexHullShape>();
    for (const vec3& p : shrunk.points) shape->addPoint(ToBt(p), false);
    shape->recalcLocalAabb();
    shape->setMargin(shrunk.margin);

    // The material is the mesh's own where it is closed; an open mesh is
    // weighed as the unshrunk hull of the kept points.
    built->mass = ClosedMeshMass(mesh, scaled);
    if (built->mass.volume <= 0) {
        built->mass = SurfaceMass(corners, HullTriangles(hull));
    }
    if (built->mass.volume <= 0) {
        // Flat or degenerate: weigh it as its box.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        built->mass = BoxMass(glm::max((ToGlm(hi) - ToGlm(lo)) * 0.5f, vec3(kMinExtent)));
        built->mass.centroid = (ToGlm(hi) + ToGlm(lo)) * 0.5f;
    }
    built->shape = std::move(shape);
    return built;
}

std::unique_ptr<BuiltShape> BuildTriangleMesh(std::unique_ptr<BuiltShape> built,
                                              std::shared_ptr<const Mesh> mesh, const vec3& scale) {
    const auto& verts = mesh->Vertices();
    built->vertices.reserve(verts.size() * 3);
    for (const vec3& p : verts) built->vertices.insert(built->vertices.end(), {p.x, p.y, p.z});
    built->indices.reserve(mesh->TriangleCount() * 3);
    for (int s = 0; s < mesh->SubMeshCount(); ++s)
        for (std::uint32_t i : mesh->Triangles(s)) built->indices.push_back(static_cast<int>(i));
    if (built->indices.empty() || verts.empty()) return nullptr;

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(built->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(built->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(verts.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(built->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    built->meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    built->meshInterface->addIndexedMesh(part, PHY_INTEGER);

    auto bvh = std::make_unique<btBvhTriangleMeshShape>(built->meshInterface.get(), true, true);
    if (scale == vec3(1.0f)) {
        built->shape = std::move(bvh);
    } else {
        built->shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
        built->inner = std::move(bvh);
    }
    // Only kinematic bodies carry these; weigh them as their box.
    const Bounds& b = mesh->GetBounds();
    built->mass = BoxMass(glm::max(glm::abs(b.Size() * scale) * 0.5f, vec3(kMinExtent)));
    built->mass.centroid = b.Center() * scale;
    built->triangleMesh = true;
    built->mesh = std::move(mesh);
    return built;
}

}  // namespace

std::unique_ptr<BuiltShape> BuildShape(const ShapeKey& key, std::shared_ptr<const Mesh> mesh) {
    auto built = std::make_unique<BuiltShape>();
    built->key = key;
    const ShapeDesc& d = key.desc;
    const vec3 scale = SafeScale(key.scale);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            const vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside a box; keep it smaller than thin boxes.
            box->setMargin(std::min(btScalar(0.04), btScalar(std::min({half.x, half.y, half.z}) * 0.2f)));
            built->shape = std::move(box);
            built->mass = BoxMass(half);
            return built;
        }
        case ShapeDesc::Kind::Sphere: {
            const float r = std::max(std::abs(d.radius) * MaxAbs(scale), kMinExtent);
            built->shape = std::make_unique<btSphereShape>(r);
            built->mass.volume = 4.0f / 3.0f * kPi * r * r * r;
            built->mass.inertia = glm::mat3(0.4f * r * r);
            return built;
        }
        case ShapeDesc::Kind::Capsule: {
            const int axis = d.direction;
            const vec3 s = glm::abs(scale);
            const float across = axis == 0   ? std::max(s.y, s.z)
                                 : axis == 1 ? std::max(s.x, s.z)
                                             : std::max(s.x, s.y);
            const float r = std::max(std::abs(d.radius) * across, kMinExtent);
            const float total = std::max(std::abs(d.height) * s[axis], 2.0f * r);
            const float cylinder = total - 2.0f * r;
            std::unique_ptr<btCapsuleShape> capsule;
            if (axis == 0) {
                capsule = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 2) {
                capsule = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            } else {
                capsule = std::make_unique<btCapsuleShape>(r, cylinder);
            }
            built->mass.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            vec3 half(r);
            half[axis] = total * 0.5f;
            const MassShape box = BoxMass(half);
            built->mass.inertia = box.inertia;
            built->shape = std::move(capsule);
            return built;
        }
        case ShapeDesc::Kind::Mesh: {
            if (!mesh || mesh->VertexCount() == 0 || mesh->TriangleCount() == 0) return nullptr;
            if (d.convex || key.hullOnly) return BuildHull(std::move(built), *mesh, scale);
            return BuildTriangleMesh(std::move(built), std::move(mesh), scale);
        }
    }
    return nullptr;
}

}  // namespace wb::physics_detail
