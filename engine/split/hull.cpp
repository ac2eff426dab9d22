#include "engine/split/hull.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/split/cap_triangulator.h"
#include "engine/split/flat_hash_map.h"

namespace wb {

using split_detail::FlatHashMap;
using split_detail::MixBits;

namespace {

constexpr std::uint32_t kNone = 0xffffffffu;
constexpr std::uint32_t kCutFlag = 0x80000000u;

// Exact position as a key; +0 and -0 are the same point.
struct PointKey {
    std::uint32_t x, y, z;
    friend bool operator==(const PointKey&, const PointKey&) = default;
};

PointKey KeyOf(const vec3& p) {
    return {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
            std::bit_cast<std::uint32_t>(p.z + 0.0f)};
}

struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const {
        return MixBits((std::uint64_t{k.x} << 32 | k.y) ^ MixBits(k.z));
    }
};

struct EdgeHash {
    std::size_t operator()(std::uint64_t k) const { return MixBits(k); }
};

bool LessPosition(const vec3& a, const vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

vec3 NormalizeOr(const vec3& v, const vec3& fallback) {
    const float len = glm::length(v);
    return len > 0.0f && std::isfinite(len) ? v / len : fallback;
}

}  // namespace

// One split of one hull by one plane. Vertices are sorted by their signed
// distance into positive, zero (on the plane, within float noise) and
// negative; whole triangles go to their side, straddling ones are clipped.
// The clipped edges meet the plane in cut points, keyed by exact position so
// that seams (vertices duplicated for texture coordinates or normals) join up
// into closed loops; the loops are filled once and used by both parts.
class HullSplitter {
public:
    HullSplitter(const Hull& hull, const vec3& point, const vec3& normal, const SplitOptions& options)
        : _hull(hull),
          _mesh(hull._mesh),
          _pos(hull._mesh.Vertices()),
          _point(point),
          _options(options),
          _edges(64),
          _cutPoints(64) {
        const float len = glm::length(normal);
        _valid = len > 0.0f && std::isfinite(len) && std::isfinite(point.x) && std::isfinite(point.y) &&
                 std::isfinite(point.z);
        if (_valid) _n = normal / len;
    }

    SplitResult Run() {
        SplitResult result;
        if (_hull.IsEmpty()) return result;
        if (!_valid) {
            result.a = _hull;
            return result;
        }
        const int side = _Classify();
        if (side > 0) {
            result.a = _hull;
            return result;
        }
        if (side < 0) {
            result.b = _hull;
            return result;
        }
        _SortTriangles();
        _AssembleLoops();
        std::vector<std::uint32_t> capTriangles;
        if (_options.fillCut) _FillLoops(capTriangles);
        result.a = _Build(_a, capTriangles, -_n, false);
        result.b = _Build(_b, capTriangles, _n, true);
        return result;
    }

private:
    // A vertex of a part: a source vertex, or (with kCutFlag) an entry of `cuts`.
    struct Cut {
        std::uint32_t i, j;  // source vertices, i before j in position order
        float t;             // along i -> j
        vec3 position;
    };
    struct Part {
        std::vector<std::uint32_t> map;  // source vertex -> part vertex
        std::vector<std::uint32_t> source;
        std::vector<Cut> cuts;
        std::vector<std::vector<std::uint32_t>> triangles;
    };
    struct EdgeCut {
        std::uint32_t a, b, point;  // part-A vertex, part-B vertex, cut point
    };
    // A point of the cut outline and where its attributes come from.
    struct CutPoint {
        vec3 position;
        std::uint32_t i, j;  // j == kNone for a source vertex on the plane
        float t;
    };

    // Returns +1 when everything stays on the normal's side, -1 when it all
    // goes to the other, 0 when the hull has to be cut.
    int _Classify() {
        const std::size_t n = _pos.size();
        _d.resize(n);
        _side.resize(n);
        const vec3 size = _mesh.GetBounds().Size();
        const float extent = std::max({size.x, size.y, size.z});
        // Distances this close to 0 are float noise: such vertices lie on the plane.
        const float onPlane = 1e-6f * extent;
        float lo = 0.0f, hi = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            float d = glm::dot(_pos[i] - _point, _n);
            if (!std::isfinite(d) || std::abs(d) <= onPlane) d = 0.0f;
            _d[i] = d;
            _side[i] = d > 0.0f ? 1 : d < 0.0f ? -1 : 0;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (lo >= 0.0f) return 1;
        if (hi <= 0.0f) return -1;
        const float thin = _options.thinness * extent;
        if (hi <= thin || -lo <= thin) return hi >= -lo ? 1 : -1;
        return 0;
    }

    std::uint32_t _Vertex(Part& part, std::uint32_t v) {
        std::uint32_t& m = part.map[v];
        if (m == kNone) {
            m = static_cast<std::uint32_t>(part.source.size());
            part.source.push_back(v);
        }
        return m;
    }

    std::uint32_t _PointOf(const vec3& position, std::uint32_t i, std::uint32_t j, float t) {
        return _cutPoints.FindOrInsert(KeyOf(position), [&] {
            _points.push_back({position, i, j, t});
            return static_cast<std::uint32_t>(_points.size() - 1);
        });
    }

    // The cut vertex on the edge between a positive and a negative vertex.
    const EdgeCut& _EdgeCut(std::uint32_t u, std::uint32_t w) {
        const std::uint64_t key = u < w ? (std::uint64_t{u} << 32 | w) : (std::uint64_t{w} << 32 | u);
        return _edges.FindOrInsert(key, [&] {
            // Computed from the endpoints in position order, so the two sides of
            // a seam get bit-identical points.
            std::uint32_t i = u, j = w;
            if (LessPosition(_pos[j], _pos[i])) std::swap(i, j);
            const float t = std::clamp(_d[i] / (_d[i] - _d[j]), 0.0f, 1.0f);
            const vec3 p = _pos[i] + (_pos[j] - _pos[i]) * t;
            const Cut cut{i, j, t, p};
            const auto a = static_cast<std::uint32_t>(_a.source.size());
            _a.source.push_back(kCutFlag | static_cast<std::uint32_t>(_a.cuts.size()));
            _a.cuts.push_back(cut);
            const auto b = static_cast<std::uint32_t>(_b.source.size());
            _b.source.push_back(kCutFlag | static_cast<std::uint32_t>(_b.cuts.size()));
            _b.cuts.push_back(cut);
            return EdgeCut{a, b, _PointOf(p, i, j, t)};
        });
    }

    std::uint32_t _PlanePoint(std::uint32_t v) { return _PointOf(_pos[v], v, kNone, 0.0f); }

    static void Emit(Part& part, int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        part.triangles[static_cast<std::size_t>(subMesh)].insert(
            part.triangles[static_cast<std::size_t>(subMesh)].end(), {a, b, c});
    }

    void _SortTriangles() {
        const std::size_t n = _pos.size();
        const int subs = std::max(_mesh.SubMeshCount(), _hull._cutSubMesh + 1);
        for (Part* part : {&_a, &_b}) {
            part->map.assign(n, kNone);
            part->source.reserve(n / 2 + 16);
            part->triangles.assign(static_cast<std::size_t>(subs), {});
        }
        for (int s = 0; s < _mesh.SubMeshCount(); ++s) {
            const auto& tris = _mesh.Triangles(s);
            _a.triangles[static_cast<std::size_t>(s)].reserve(tris.size() / 2 + 16);
            _b.triangles[static_cast<std::size_t>(s)].reserve(tris.size() / 2 + 16);
            for (std::size_t k = 0; k + 2 < tris.size(); k += 3)
                _Triangle(s, tris[k], tris[k + 1], tris[k + 2]);
        }
    }

    void _Triangle(int s, std::uint32_t v0, std::uint32_t v1, std::uint32_t v2) {
        const int c0 = _side[v0], c1 = _side[v1], c2 = _side[v2];
        const bool anyPos = c0 > 0 || c1 > 0 || c2 > 0, anyNeg = c0 < 0 || c1 < 0 || c2 < 0;
        if (!anyPos && !anyNeg) {
            // Lying in the plane: a face looking against the normal closes A, one looking along it closes B.
            const vec3 face = glm::cross(_pos[v1] - _pos[v0], _pos[v2] - _pos[v0]);
            if (glm::dot(face, _n) > 0.0f) {
                Emit(_b, s, _Vertex(_b, v0), _Vertex(_b, v1), _Vertex(_b, v2));
            } else {
                Emit(_a, s, _Vertex(_a, v0), _Vertex(_a, v1), _Vertex(_a, v2));
                _PlaneEdge(v0, v1);
                _PlaneEdge(v1, v2);
                _PlaneEdge(v2, v0);
            }
            return;
        }
        if (!anyNeg) {
            Emit(_a, s, _Vertex(_a, v0), _Vertex(_a, v1), _Vertex(_a, v2));
            if (c0 == 0 && c1 == 0) _PlaneEdge(v0, v1);
            if (c1 == 0 && c2 == 0) _PlaneEdge(v1, v2);
            if (c2 == 0 && c0 == 0) _PlaneEdge(v2, v0);
            return;
        }
        if (!anyPos) {
            Emit(_b, s, _Vertex(_b, v0), _Vertex(_b, v1), _Vertex(_b, v2));
            return;
        }
        const std::uint32_t v[3] = {v0, v1, v2};
        const int c[3] = {c0, c1, c2};
        // One corner on the plane: the opposite edge is cut once.
        for (int k = 0; k < 3; ++k) {
            if (c[k] != 0) continue;
            const std::uint32_t z = v[k], a = v[(k + 1) % 3], b = v[(k + 2) % 3];
            const EdgeCut& x = _EdgeCut(a, b);
            const std::uint32_t zp = _PlanePoint(z);
            if (_side[a] > 0) {
                Emit(_a, s, _Vertex(_a, z), _Vertex(_a, a), x.a);
                Emit(_b, s, _Vertex(_b, z), x.b, _Vertex(_b, b));
                _boundary.push_back({x.point, zp});
            } else {
                Emit(_b, s, _Vertex(_b, z), _Vertex(_b, a), x.b);
                Emit(_a, s, _Vertex(_a, z), x.a, _Vertex(_a, b));
                _boundary.push_back({zp, x.point});
            }
            return;
        }
        // No corner on the plane: one corner is alone on its side.
        int k = 0;
        if (c[0] == c[1])
            k = 2;
        else if (c[0] == c[2])
            k = 1;
        const std::uint32_t l = v[k], p = v[(k + 1) % 3], q = v[(k + 2) % 3];
        const EdgeCut x1 = _EdgeCut(l, p);
        const EdgeCut x2 = _EdgeCut(q, l);
        Part& lone = c[k] > 0 ? _a : _b;
        Part& pair = c[k] > 0 ? _b : _a;
        const bool loneIsA = c[k] > 0;
        Emit(lone, s, _Vertex(lone, l), loneIsA ? x1.a : x1.b, loneIsA ? x2.a : x2.b);
        const std::uint32_t px1 = loneIsA ? x1.b : x1.a, px2 = loneIsA ? x2.b : x2.a;
        Emit(pair, s, px1, _Vertex(pair, p), _Vertex(pair, q));
        Emit(pair, s, px1, _Vertex(pair, q), px2);
        if (loneIsA)
            _boundary.push_back({x1.point, x2.point});
        else
            _boundary.push_back({x2.point, x1.point});
    }

    // An edge of an A triangle that lies in the plane: part of A's border
    // unless the A triangle on its other side brings it back the other way.
    void _PlaneEdge(std::uint32_t u, std::uint32_t w) {
        _planeEdges.push_back({_PlanePoint(u), _PlanePoint(w)});
    }

    // Chains A's border edges, reversed (the cut face runs against its
    // border), into loops of cut points.
    void _AssembleLoops() {
        std::sort(_planeEdges.begin(), _planeEdges.end(), [](const auto& x, const auto& y) {
            const auto kx = std::minmax(x.first, x.second), ky = std::minmax(y.first, y.second);
            return kx != ky ? kx < ky : x.first < y.first;
        });
        for (std::size_t i = 0; i < _planeEdges.size();) {
            std::size_t j = i;
            const auto key = std::minmax(_planeEdges[i].first, _planeEdges[i].second);
            int balance = 0;  // edges from the smaller point minus edges from the larger
            while (j < _planeEdges.size() &&
                   std::minmax(_planeEdges[j].first, _planeEdges[j].second) == key) {
                balance += _planeEdges[j].first == key.first ? 1 : -1;
                ++j;
            }
            for (; balance > 0; --balance) _boundary.push_back({key.first, key.second});
            for (; balance < 0; ++balance) _boundary.push_back({key.second, key.first});
            i = j;
        }

        const std::size_t pointCount = _points.size();
        std::vector<std::uint32_t> start(pointCount + 1, 0);
        std::size_t edgeCount = 0;
        for (const auto& [from, to] : _boundary) {
            if (from == to) continue;
            ++start[to + 1];  // the cut face's edge runs to -> from
            ++edgeCount;
        }
        for (std::size_t i = 0; i < pointCount; ++i) start[i + 1] += start[i];
        std::vector<std::uint32_t> target(edgeCount), fill(start.begin(), start.end() - 1);
        for (const auto& [from, to] : _boundary) {
            if (from != to) target[fill[to]++] = from;
        }
        std::vector<bool> used(edgeCount, false);
        std::vector<std::uint32_t> cursor(start.begin(), start.end() - 1);
        const auto take = [&](std::uint32_t from) -> std::uint32_t {
            while (cursor[from] < start[from + 1]) {
                const std::uint32_t e = cursor[from]++;
                if (!used[e]) {
                    used[e] = true;
                    return target[e];
                }
            }
            return kNone;
        };
        // Where a walk comes back to a point it passed (loops that touch at a
        // point), the part in between is split off as a loop of its own.
        std::vector<std::uint32_t> onStack(pointCount, kNone);
        std::vector<std::uint32_t> stack;
        const auto closeLoop = [&](std::size_t from) {
            if (stack.size() - from >= 3)
                _loops.emplace_back(stack.begin() + static_cast<long>(from), stack.end());
            for (std::size_t k = from; k < stack.size(); ++k) onStack[stack[k]] = kNone;
            stack.resize(from);
        };
        for (std::uint32_t p = 0; p < pointCount; ++p) {
            while (cursor[p] < start[p + 1]) {
                stack.clear();
                std::uint32_t cur = p;
                while (cur != kNone) {
                    if (onStack[cur] != kNone) {
                        const std::size_t from = onStack[cur];
                        closeLoop(from);
                        if (stack.empty() && cur == p) break;
                    }
                    onStack[cur] = static_cast<std::uint32_t>(stack.size());
                    stack.push_back(cur);
                    cur = take(cur);
                }
                // What is left is an open chain: the input was not closed there, so it gets no face.
                for (std::uint32_t q : stack) onStack[q] = kNone;
            }
        }
    }

    void _FillLoops(std::vector<std::uint32_t>& capTriangles) {
        if (_loops.empty()) return;
        // In-plane axes with u x v = -n, so A's face (which looks along -n) winds counter-clockwise.
        const vec3 faceNormal = -_n;
        const vec3 u = AnyPerpendicular(faceNormal);
        const vec3 v = glm::cross(faceNormal, u);
        std::vector<glm::dvec2> flat(_points.size());
        for (const auto& loop : _loops) {
            for (std::uint32_t p : loop) {
                const glm::dvec3 r = glm::dvec3(_points[p].position) - glm::dvec3(_point);
                flat[p] = {glm::dot(r, glm::dvec3(u)), glm::dot(r, glm::dvec3(v))};
            }
        }
        CapTriangulator triangulator;
        triangulator.Triangulate(flat, _loops, capTriangles);
    }

    // The mesh of one part: its source and cut vertices, then the cut face.
    Hull _Build(Part& part, const std::vector<std::uint32_t>& capTriangles, const vec3& faceNormal,
                bool reverse) {
        Hull out;
        out._cutSubMesh = _hull._cutSubMesh;
        bool any = false;
        for (const auto& list : part.triangles) any |= !list.empty();
        if (!any) return out;

        // The face uses each cut point it touches once.
        std::vector<std::uint32_t> capVertex;
        std::vector<std::uint32_t> capPoints;
        if (!capTriangles.empty()) {
            capVertex.assign(_points.size(), kNone);
            for (std::uint32_t p : capTriangles) {
                if (capVertex[p] == kNone) {
                    capVertex[p] = static_cast<std::uint32_t>(capPoints.size());
                    capPoints.push_back(p);
                }
            }
        }
        const std::size_t base = part.source.size();
        const std::size_t total = base + capPoints.size();

        const auto& srcUv = _mesh.Uv0();
        const auto& srcNormals = _mesh.Normals();
        const auto& srcTangents = _mesh.Tangents();
        const auto& srcColors = _mesh.Colors();
        std::vector<vec3> positions(total);
        std::vector<vec2> uvs(srcUv.empty() ? 0 : total);
        std::vector<vec3> normals(srcNormals.empty() ? 0 : total);
        std::vector<vec4> tangents(srcTangents.empty() ? 0 : total);
        std::vector<Color> colors(srcColors.empty() ? 0 : total);

        const auto colorAt = [&](std::uint32_t i, std::uint32_t j, float t) {
            return j == kNone ? srcColors[i] : Lerp(srcColors[i], srcColors[j], t);
        };
        for (std::size_t k = 0; k < base; ++k) {
            const std::uint32_t s = part.source[k];
            if (!(s & kCutFlag)) {
                positions[k] = _pos[s];
                if (!uvs.empty()) uvs[k] = srcUv[s];
                if (!normals.empty()) normals[k] = srcNormals[s];
                if (!tangents.empty()) tangents[k] = srcTangents[s];
                if (!colors.empty()) colors[k] = srcColors[s];
                continue;
            }
            const Cut& c = part.cuts[s & ~kCutFlag];
            positions[k] = c.position;
            if (!uvs.empty()) uvs[k] = glm::mix(srcUv[c.i], srcUv[c.j], c.t);
            if (!normals.empty()) {
                normals[k] = NormalizeOr(glm::mix(srcNormals[c.i], srcNormals[c.j], c.t), srcNormals[c.i]);
            }
            if (!tangents.empty()) {
                const vec4 ti = srcTangents[c.i], tj = srcTangents[c.j];
                tangents[k] =
                    vec4(NormalizeOr(glm::mix(vec3(ti), vec3(tj), c.t), vec3(ti)), c.t < 0.5f ? ti.w : tj.w);
            }
            if (!colors.empty()) colors[k] = colorAt(c.i, c.j, c.t);
        }

        std::vector<std::uint32_t> face;
        if (!capPoints.empty()) {
            for (std::size_t c = 0; c < capPoints.size(); ++c) {
                const CutPoint& p = _points[capPoints[c]];
                positions[base + c] = p.position;
                if (!normals.empty()) normals[base + c] = faceNormal;
                if (!colors.empty()) colors[base + c] = colorAt(p.i, p.j, p.t);
            }
            face.reserve(capTriangles.size());
            for (std::size_t t = 0; t + 2 < capTriangles.size(); t += 3) {
                const std::uint32_t a = static_cast<std::uint32_t>(base) + capVertex[capTriangles[t]];
                const std::uint32_t b = static_cast<std::uint32_t>(base) + capVertex[capTriangles[t + 1]];
                const std::uint32_t c = static_cast<std::uint32_t>(base) + capVertex[capTriangles[t + 2]];
                if (reverse)
                    face.insert(face.end(), {a, c, b});
                else
                    face.insert(face.end(), {a, b, c});
            }
            const std::span<const vec3> facePositions(positions.data() + base, capPoints.size());
            std::vector<vec2> faceUv(capPoints.size(), vec2(0.0f));
            if (_options.uvMapper)
                _options.uvMapper->MapCutFace(facePositions, faceNormal, _mesh.GetBounds(), faceUv);
            if (!uvs.empty()) std::copy(faceUv.begin(), faceUv.end(), uvs.begin() + static_cast<long>(base));
            if (!tangents.empty()) {
                const std::vector<vec3> faceNormals(capPoints.size(), faceNormal);
                ComputeTangents(facePositions, faceNormals, faceUv, face, static_cast<std::uint32_t>(base),
                                std::span<vec4>(tangents.data() + base, capPoints.size()));
            }
            auto& list = part.triangles[static_cast<std::size_t>(_hull._cutSubMesh)];
            list.insert(list.end(), face.begin(), face.end());
        }

        Mesh mesh;
        mesh.name = _mesh.name;
        mesh.SetVertices(std::move(positions));
        mesh.SetUv0(std::move(uvs));
        mesh.SetNormals(std::move(normals));
        mesh.SetTangents(std::move(tangents));
        mesh.SetColors(std::move(colors));
        mesh.SetSubMeshCount(static_cast<int>(part.triangles.size()));
        for (std::size_t s = 0; s < part.triangles.size(); ++s) {
            mesh.SetTriangles(std::move(part.triangles[s]), static_cast<int>(s));
        }
        out._mesh = std::move(mesh);
        return out;
    }

    const Hull& _hull;
    const Mesh& _mesh;
    const std::vector<vec3>& _pos;
    vec3 _point;
    vec3 _n{0.0f};
    SplitOptions _options;
    bool _valid = false;

    std::vector<float> _d;
    std::vector<std::int8_t> _side;
    Part _a, _b;
    FlatHashMap<std::uint64_t, EdgeCut, EdgeHash> _edges;
    FlatHashMap<PointKey, std::uint32_t, PointKeyHash> _cutPoints;
    std::vector<CutPoint> _points;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _boundary;    // A's border, as A runs along it
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _planeEdges;  // in-plane edges of A triangles
    std::vector<std::vector<std::uint32_t>> _loops;
};

Hull Hull::FromMesh(Mesh mesh, int cutSubMesh) {
    Hull hull;
    hull._cutSubMesh = cutSubMesh >= 0 ? cutSubMesh : mesh.SubMeshCount();
    // Every piece has the cut sub-mesh, so pieces of one object share one layout.
    if (hull._cutSubMesh >= mesh.SubMeshCount()) mesh.SetSubMeshCount(hull._cutSubMesh + 1);
    hull._mesh = std::move(mesh);
    return hull;
}

SplitResult Hull::Split(const vec3& point, const vec3& normal, const SplitOptions& options) const {
    return HullSplitter(*this, point, normal, options).Run();
}

std::vector<Hull> SplitByPlanes(const Hull& hull, std::span<const LocalPlane> planes,
                                const SplitOptions& options) {
    std::vector<Hull> pieces;
    if (hull.IsEmpty()) return pieces;
    pieces.push_back(hull);
    for (const LocalPlane& plane : planes) {
        std::vector<Hull> next;
        next.reserve(pieces.size() * 2);
        for (const Hull& piece : pieces) {
            SplitResult r = piece.Split(plane.point, plane.normal, options);
            if (!r.a.IsEmpty()) next.push_back(std::move(r.a));
            if (!r.b.IsEmpty()) next.push_back(std::move(r.b));
        }
        pieces = std::move(next);
    }
    return pieces;
}

}  // namespace wb
