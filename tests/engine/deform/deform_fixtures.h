#pragma once

// Small meshes and scenes shared by the deformation tests.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/deform/deformable.h"
#include "engine/render/mesh.h"

namespace wb::test {

inline constexpr float kPi = 3.14159265358979323846f;

inline float Degrees(float radians) {
    return radians * 180.0f / kPi;
}

inline bool Finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A flat strip along +z from 0 to length: three vertices across it
// (x = -halfWidth, 0, +halfWidth) at each of stations + 1 evenly spaced stations.
inline Mesh MakeStrip(float length, int stations, float halfWidth = 0.05f) {
    std::vector<vec3> vertices;
    for (int s = 0; s <= stations; ++s) {
        const float z = length * static_cast<float>(s) / static_cast<float>(stations);
        for (int c = 0; c < 3; ++c) vertices.emplace_back(halfWidth * static_cast<float>(c - 1), 0.0f, z);
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(stations); ++s) {
        for (std::uint32_t c = 0; c < 2; ++c) {
            const std::uint32_t a = s * 3 + c, b = a + 1, d = a + 3, e = a + 4;
            triangles.insert(triangles.end(), {a, d, b, b, d, e});
        }
    }
    Mesh mesh;
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles), 0);
    mesh.RecalculateNormals();
    return mesh;
}

// Vertex of a strip: column 0, 1, 2 across (1 on the centre line).
inline std::size_t StripVertex(int station, int column) {
    return static_cast<std::size_t>(station * 3 + column);
}

// The strip most tests bend: 32 stations along x.
inline constexpr int kStations = 32;

inline std::shared_ptr<Mesh> Strip(float length = 2.0f) {
    return std::make_shared<Mesh>(MakeStrip(length, kStations));
}

// How far the strip's far end turned in the xz plane, in degrees.
inline float EndTurn(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const vec3 across = v[StripVertex(kStations, 2)] - v[StripVertex(kStations, 0)];
    return Degrees(std::atan2(-across.z, across.x));
}

// An active object showing mesh through a Deformable.
inline Deformable& AddDeformed(World& world, std::shared_ptr<Mesh> mesh, const char* name = "part") {
    GameObject& object = world.CreateObject(name);
    Deformable& deformable = object.AddComponent<Deformable>();
    deformable.SetSourceMesh(std::move(mesh));
    return deformable;
}

inline void Frame(World& world) {
    world.Tick(1.0f / 64.0f);
}

}  // namespace wb::test
