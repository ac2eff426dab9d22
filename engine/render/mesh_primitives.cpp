/*
 * Generates the basic solid shapes and a flat plane as ready-made meshes. Each maker takes
 * absolute sizes and raises counts that are too small, fills a MeshBuilder with vertices and
 * triangles, and finishes through Build, which also derives tangents. Sphere and capsule share
 * RevolveRows, while cylinder and cone share Disc for their caps. Shapes are centred on the
 * origin, round ones about the y axis, and triangles wind counter-clockwise seen from outside.
 * Vertices are repeated wherever the normal or uv has to differ at one position.
 */
#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wb {

namespace {

constexpr float kPi = 3.14159265358979f;

struct MeshBuilder {
    // Add grows these three together, so an index means the same vertex in each.
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const vec3& p, const vec3& n, const vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }

    // Moves the arrays out, so a builder is good for one mesh.
    Mesh Build() {
        Mesh mesh;
        // Positions go first because the other setters check against the vertex count; tangents
        // come last because they read normals, uvs and triangles.
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUv0(std::move(uvs));
        mesh.SetTriangles(std::move(triangles), 0);
        mesh.RecalculateTangents();
        return mesh;
    }
};

// Angle of column s of n around the y axis; columns run from +x towards -z so
// that u grows to the right seen from outside. The seam column n lands exactly
// on column 0, so the two copies of the seam share their positions.
vec3 Around(float radius, float y, int s, int n) {
    // The wrap is done on the integer: column n gives phi = 0 exactly, whereas a computed sine of
    // 2 pi would miss zero slightly and open the seam. With n = 4, column 1 points towards -z.
    const float phi = 2.0f * kPi * static_cast<float>(s % n) / static_cast<float>(n);
    return {radius * std::cos(phi), y, -radius * std::sin(phi)};
}

// One latitude row of a surface of revolution: distance from the axis,
// height, the normal's (radial, up) parts and the v coordinate.
struct Row {
    float radius, y, normalRadial, normalUp, v;
};

// Revolves rows from a top pole to a bottom pole (first and last radius 0).
// Pole rows get one vertex per segment so each pole triangle has its own u.
void RevolveRows(MeshBuilder& b, const std::vector<Row>& rows, int segments) {
    const int last = static_cast<int>(rows.size()) - 1;
    // Index of each row's first vertex; needed because pole rows and ring rows differ in length.
    std::vector<std::uint32_t> first(rows.size());
    for (int k = 0; k <= last; ++k) {
        const Row& r = rows[static_cast<std::size_t>(k)];
        const bool pole = k == 0 || k == last;
        first[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(b.positions.size());
        // A ring has one extra column, at the position of column 0 but with u = 1. Without it the
        // last segment would run the texture backwards from near 1 to 0.
        const int columns = pole ? segments : segments + 1;
        for (int s = 0; s < columns; ++s) {
            // Pole vertices sit halfway across their segment: with 4 segments, s = 1 gives u = 1.5
            // / 4 = 0.375.
            const float u = (static_cast<float>(s) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
            const vec3 dir = Around(1.0f, 0.0f, s, segments);
            const vec3 p = pole ? vec3(0.0f, r.y, 0.0f) : Around(r.radius, r.y, s, segments);
            // At a pole normalRadial is 0, so the normal points straight along the axis whatever
            // the column.
            b.Add(p, glm::normalize(vec3(dir.x * r.normalRadial, r.normalUp, dir.z * r.normalRadial)),
                  {u, r.v});
        }
    }
    for (int k = 0; k < last; ++k) {
        // With 3 segments and rows pole, ring, pole, each band adds 3 triangles, 6 in all.
        const std::uint32_t top = first[static_cast<std::size_t>(k)],
                            bottom = first[static_cast<std::size_t>(k) + 1];
        const bool bottomPole = k + 1 == last;
        for (int s = 0; s < segments; ++s) {
            const auto su = static_cast<std::uint32_t>(s);
            // Each band quad is two triangles; next to a pole one of them collapses and is left out.
            if (k != 0) b.Triangle(top + su, bottomPole ? bottom + su : bottom + su + 1, top + su + 1);
            if (!bottomPole) b.Triangle(top + su, bottom + su, bottom + su + 1);
        }
    }
}

// Adds a flat cap with its own vertices, so the edge to the side stays sharp. Call it after the
// side is laid out or before; it only appends.
void Disc(MeshBuilder& b, float radius, float y, bool up, int segments) {
    const vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    // Keeps the division below finite for a zero radius, where p.x and v are 0 and the uv falls on
    // the centre.
    const float r = std::max(radius, 1e-30f);
    const std::uint32_t centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        const vec3 p = Around(radius, y, s, segments);
        // Seen from outside the disc maps without mirroring.
        const float v = up ? -p.z : p.z;
        // Maps the rim onto a circle that fills the unit square: p.x = r gives u = 1, p.x = -r
        // gives u = 0.
        b.Add(p, n, {0.5f + 0.5f * p.x / r, 0.5f + 0.5f * v / r});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        // The rim closes on its first vertex, with 3 segments s = 2 wraps to 0. No seam copy is
        // needed because the uv comes from the position.
        const std::uint32_t c = centre + 1 + static_cast<std::uint32_t>((s + 1) % segments);
        // The same three corners in opposite order, so the underside faces down.
        if (up)
            b.Triangle(centre, a, c);
        else
            b.Triangle(centre, c, a);
    }
}

}  // namespace

Mesh MakeBox(const vec3& size) {
    const vec3 h = glm::abs(size) * 0.5f;
    struct Face {
        vec3 n, u, v;
    };
    // u x v = n for every face, so the corner order below winds outward.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Four vertices a face, 24 in total: the faces meeting at a corner need different normals
    // there.
    MeshBuilder b;
    for (const Face& f : faces) {
        // Componentwise products scale the unit axes. For size (2, 4, 6) the +x face has c =
        // (1,0,0), u = (0,0,-3), v = (0,2,0), so its first corner is (1,-2,3).
        const vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        const std::uint32_t i = b.Add(c - u - v, f.n, {0, 0});
        b.Add(c + u - v, f.n, {1, 0});
        b.Add(c + u + v, f.n, {1, 1});
        b.Add(c - u + v, f.n, {0, 1});
        b.Triangle(i, i + 1, i + 2);
        b.Triangle(i, i + 2, i + 3);
    }
    return b.Build();
}

Mesh MakeCylinder(float radius, float height, int segments) {
    radius = std::abs(radius);
    const float h = std::abs(height) * 0.5f;
    segments = std::max(segments, 3);
    MeshBuilder b;
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    // Row 0 is the bottom ring (v = 0), row 1 the top (v = 1); each has segments + 1 columns for
    // the texture seam.
    for (int row = 0; row < 2; ++row) {
        for (int s = 0; s <= segments; ++s) {
            const vec3 dir = Around(1.0f, 0.0f, s, segments);
            b.Add(Around(radius, row == 0 ? -h : h, s, segments), dir,
                  {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(row)});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // With 3 segments stride is 4, so the first quad uses bl = 0, br = 1, tl = 4, tr = 5.
        const std::uint32_t bl = first + s, br = bl + 1, tl = bl + stride, tr = tl + 1;
        b.Triangle(bl, br, tr);
        b.Triangle(bl, tr, tl);
    }
    Disc(b, radius, h, true, segments);
    Disc(b, radius, -h, false, segments);
    return b.Build();
}

Mesh MakeCone(float radius, float height, int segments) {
    radius = std::abs(radius);
    const float h = std::abs(height) * 0.5f;
    segments = std::max(segments, 3);
    MeshBuilder b;
    // Side normal: perpendicular to the slant, pointing out and up.
    const float len = std::max(std::sqrt(height * height + radius * radius), 1e-30f);
    // Radius 3 and height 4 give len = 5 and the normal (0.8 out, 0.6 up), at right angles to the
    // slant: 0.8 * 3 - 0.6 * 4 = 0.
    const float nRadial = std::abs(height) / len, nUp = radius / len;
    const auto base = static_cast<std::uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const vec3 dir = Around(1.0f, 0.0f, s, segments);
        b.Add(Around(radius, -h, s, segments), glm::normalize(vec3(dir.x * nRadial, nUp, dir.z * nRadial)),
              {static_cast<float>(s) / static_cast<float>(segments), 0.0f});
    }
    const auto tip = static_cast<std::uint32_t>(b.positions.size());
    // One tip vertex per segment, with the normal and u of the segment's middle; a single shared
    // tip could hold only one direction.
    for (int s = 0; s < segments; ++s) {
        const float mid = static_cast<float>(s) + 0.5f;
        // Worked out here because Around takes whole columns only. Signs match it, so the tip
        // normals turn the same way as the base.
        const float phi = 2.0f * kPi * mid / static_cast<float>(segments);
        const vec3 dir(std::cos(phi), 0.0f, -std::sin(phi));
        b.Add({0.0f, h, 0.0f}, glm::normalize(vec3(dir.x * nRadial, nUp, dir.z * nRadial)),
              {mid / static_cast<float>(segments), 1.0f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        b.Triangle(base + s, base + s + 1, tip + s);
    }
    Disc(b, radius, -h, false, segments);
    return b.Build();
}

Mesh MakeSphere(float radius, int segments, int rings) {
    radius = std::abs(radius);
    segments = std::max(segments, 3);
    // Two rings are the least that leave a row between the poles.
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int k = 0; k <= rings; ++k) {
        const float theta = kPi * static_cast<float>(k) / static_cast<float>(rings);
        // The float sine of pi is not quite 0; forcing it puts the pole on the axis with an
        // exactly vertical normal.
        const float s = k == 0 || k == rings ? 0.0f : std::sin(theta), c = std::cos(theta);
        // On a sphere the unit normal is the position divided by the radius, so s and c serve for
        // both.
        rows.push_back(
            {radius * s, radius * c, s, c, 1.0f - static_cast<float>(k) / static_cast<float>(rings)});
    }
    MeshBuilder b;
    RevolveRows(b, rows, segments);
    return b.Build();
}

Mesh MakeCapsule(float radius, float height, int segments, int rings) {
    radius = std::abs(radius);
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Height includes the round ends. Height 4 with radius 1 leaves c = 1, half the straight part;
    // a height below twice the radius gives a plain sphere.
    const float c = std::max(std::abs(height) * 0.5f - radius, 0.0f);
    // v follows the length along the outline from the top.
    const float arc = 0.5f * kPi * radius, total = std::max(2.0f * arc + 2.0f * c, 1e-30f);
    std::vector<Row> rows;
    // Upper half from the pole to its equator. Both halves go into one list, so the straight wall
    // is simply the band between the two equator rows.
    for (int k = 0; k <= rings; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rings);
        const float theta = 0.5f * kPi * t;
        // The cosine is forced to 0 at the equator so the wall's normals are exactly horizontal.
        const float s = k == 0 ? 0.0f : std::sin(theta), co = k == rings ? 0.0f : std::cos(theta);
        rows.push_back({radius * s, c + radius * co, s, co, 1.0f - t * arc / total});
    }
    // With no straight part the two equator rows would coincide.
    for (int k = c > 0.0f ? 0 : 1; k <= rings; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rings);
        const float theta = 0.5f * kPi * (1.0f + t);
        const float s = k == rings ? 0.0f : std::sin(theta), co = k == 0 ? 0.0f : std::cos(theta);
        // For radius 1 and height 4 the outline is about 5.14 long: the upper equator gets v of
        // about 0.69 and the lower about 0.31, so the texture is not squeezed on the wall.
        rows.push_back({radius * s, -c + radius * co, s, co, 1.0f - (arc + 2.0f * c + t * arc) / total});
    }
    MeshBuilder b;
    RevolveRows(b, rows, segments);
    return b.Build();
}

Mesh MakeTorus(float majorRadius, float minorRadius, int segments, int sides) {
    majorRadius = std::abs(majorRadius);
    minorRadius = std::abs(minorRadius);
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    MeshBuilder b;
    // Both directions repeat their first line at the end, giving (segments + 1) * (sides + 1)
    // vertices, since u and v each have a seam.
    for (int s = 0; s <= segments; ++s) {
        const vec3 dir = Around(1.0f, 0.0f, s, segments);
        for (int k = 0; k <= sides; ++k) {
            // The tube's own angle, from the outer equator upwards; the seam copy lands on k = 0.
            const float theta = 2.0f * kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
            // Turns from outward towards +y, so it is a unit vector; the tube's surface lies
            // minorRadius along it from the ring's centre line.
            const vec3 n = dir * std::cos(theta) + vec3(0.0f, std::sin(theta), 0.0f);
            b.Add(dir * majorRadius + n * minorRadius, n,
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(k) / static_cast<float>(sides)});
        }
    }
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(sides); ++k) {
            // next is the same point of the tube one column on. With 3 sides stride is 4, so s =
            // 1, k = 2 gives a = 6 and next = 10.
            const std::uint32_t a = s * stride + k, next = a + stride;
            b.Triangle(a, next, next + 1);
            b.Triangle(a, next + 1, a + 1);
        }
    }
    return b.Build();
}

Mesh MakePlane(float width, float depth, int subdivisions) {
    const float w = std::abs(width), d = std::abs(depth);
    // Cells along each edge: n = 2 makes 9 vertices and 8 triangles.
    const int n = std::max(subdivisions, 1);
    MeshBuilder b;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n),
                        v = static_cast<float>(j) / static_cast<float>(n);
            // v grows towards -z: seen from above with -z ahead the texture is upright.
            b.Add({(u - 0.5f) * w, 0.0f, (0.5f - v) * d}, {0, 1, 0}, {u, v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            // For n = 2, j = 1, i = 0 this is 3, and the cell becomes triangles 3, 4, 7 and 3, 7,
            // 6, both facing +y.
            const std::uint32_t a = j * stride + i;
            b.Triangle(a, a + 1, a + stride + 1);
            b.Triangle(a, a + stride + 1, a + stride);
        }
    }
    return b.Build();
}

}  // namespace wb
