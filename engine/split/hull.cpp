#include "engine/split/hull.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/split/cap_triangulator.h"
#include "engine/split/flat_hash_map.h"

namespace wb {

using split_detail::FlatHashMap;
using split_detail::MixBits;

// The splitter's field types: Hull befriends the splitter by name, so they
// need a name with linkage too.
namespace hull_detail {

// Exact position as a key; +0 and -0 are the same point.
struct PointKey {
    std::uint32_t x, y, z;
    friend bool operator==(const PointKey&, const PointKey&) = default;
};

struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const {
        return MixBits((std::uint64_t{k.x} << 32 | k.y) ^ MixBits(k.z));
    }
};

struct EdgeHash {
    std::size_t operator()(std::uint64_t k) const { return MixBits(k); }
};

}  // namespace hull_detail

using hull_detail::EdgeHash;
using hull_detail::PointKey;
using hull_detail::PointKeyHash;

namespace {

constexpr std::uint32_t kNone = 0xffffffffu;

PointKey KeyOf(const vec3& p) {
    return {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
            std::bit_cast<std::uint32_t>(p.z + 0.0f)};
}

bool LessPosition(const vec3& a, const vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

vec3 NormalizeOr(const vec3& v, const vec3& fallback) {
    const float len2 = glm::dot(v, v);
    return len2 > 1e-30f && len2 < 1e30f ? v * (1.0f / std::sqrt(len2)) : fallback;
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
        _PrepareShared(capTriangles);
        result.a = _Build(_a, true);
        result.b = _Build(_b, false);
        return result;
    }

private:
    struct Cut {
        std::uint32_t i, j;  // source vertices, i before j in position order
        float t;             // along i -> j
        vec3 position;
    };
    // A part's vertices are the source vertices on its side (plane included),
    // in source order, then its cut vertices.
    struct Part {
        std::unique_ptr<std::uint32_t[]> map;  // source vertex -> part vertex, kNone when on the other side
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // [first, end) of kept source vertices
        std::uint32_t kept = 0;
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
        // Scratch arrays are written in full before they are read: no need to clear them first.
        _d = std::make_unique_for_overwrite<float[]>(n);
        _bits = std::make_unique_for_overwrite<std::uint8_t[]>(n);
        const vec3 size = _mesh.GetBounds().Size();
        const float extent = std::max({size.x, size.y, size.z});
        // Distances this close to 0 are float noise: such vertices lie on the plane.
        const float onPlane = 1e-6f * extent;
        float lo = 0.0f, hi = 0.0f;
        const vec3 n3 = _n, p3 = _point;
        const float offset = glm::dot(p3, n3);
        for (std::size_t i = 0; i < n; ++i) {
            const vec3& v = _pos[i];
            float d = v.x * n3.x + v.y * n3.y + v.z * n3.z - offset;
            // NaN fails both tests and lands on the plane, like an infinite distance.
            const float ad = std::abs(d);
            if (!(ad > onPlane) || !(ad <= 3.4e38f)) d = 0.0f;
            _d[i] = d;
            _bits[i] = static_cast<std::uint8_t>((d > 0.0f) | ((d < 0.0f) << 1));
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (lo >= 0.0f) return 1;
        if (hi <= 0.0f) return -1;
        const float thin = _options.thinness * extent;
        if (hi <= thin || -lo <= thin) return hi >= -lo ? 1 : -1;
        return 0;
    }

    static std::uint32_t _Vertex(const Part& part, std::uint32_t v) { return part.map[v]; }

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
            const auto k = static_cast<std::uint32_t>(_cuts.size());
            _cuts.push_back(cut);
            const std::uint32_t a = _a.kept + k, b = _b.kept + k;
            return EdgeCut{a, b, _PointOf(p, i, j, t)};
        });
    }

    std::uint32_t _PlanePoint(std::uint32_t v) { return _PointOf(_pos[v], v, kNone, 0.0f); }

    // Appends a triangle to the part's list for the sub-mesh being sorted.
    void Emit(Part& part, int, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        std::uint32_t*& w = &part == &_a ? _writeA : _writeB;
        w[0] = a;
        w[1] = b;
        w[2] = c;
        w += 3;
    }

    void _SortTriangles() {
        const std::size_t n = _pos.size();
        const int subs = std::max(_mesh.SubMeshCount(), _hull._cutSubMesh + 1);
        // Vertices keep their source order within each part; those on the plane go to both.
        // (So do vertices no triangle uses: they stay with their side.)
        for (Part* part : {&_a, &_b}) {
            part->map = std::make_unique_for_overwrite<std::uint32_t[]>(n);
            part->triangles.assign(static_cast<std::size_t>(subs), {});
        }
        const std::uint8_t* bits = _bits.get();
        std::uint32_t* mapA = _a.map.get();
        std::uint32_t* mapB = _b.map.get();
        // Kept vertices come in runs of consecutive source vertices; copying runs is cheap.
        bool inA = false, inB = false;
        std::uint32_t keptA = 0, keptB = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const bool keepA = bits[i] != 2, keepB = bits[i] != 1;
            mapA[i] = keepA ? keptA : kNone;
            mapB[i] = keepB ? keptB : kNone;
            keptA += keepA;
            keptB += keepB;
            if (keepA != inA) {
                if (keepA)
                    _a.runs.push_back({i, n});
                else
                    _a.runs.back().second = i;
                inA = keepA;
            }
            if (keepB != inB) {
                if (keepB)
                    _b.runs.push_back({i, n});
                else
                    _b.runs.back().second = i;
                inB = keepB;
            }
        }
        _a.kept = keptA;
        _b.kept = keptB;
        // A plane through a mesh of T triangles crosses about sqrt(T) of them per loop.
        std::size_t triangles = 0;
        for (int s = 0; s < _mesh.SubMeshCount(); ++s) triangles += _mesh.Triangles(s).size() / 3;
        const auto expected = static_cast<std::size_t>(8.0 * std::sqrt(static_cast<double>(triangles))) + 16;
        _edges.Reserve(expected);
        _cutPoints.Reserve(expected);
        _cuts.reserve(expected);
        _points.reserve(expected);
        for (int s = 0; s < _mesh.SubMeshCount(); ++s) {
            const auto& list = _mesh.Triangles(s);
            const std::uint32_t* tris = list.data();
            const std::size_t size = list.size() - list.size() % 3;
            // Room for the worst case (a cut triangle gives up to two on a
            // side), left uninitialised: only what gets written is copied out.
            const auto bufferA = std::make_unique_for_overwrite<std::uint32_t[]>(2 * size + 6);
            const auto bufferB = std::make_unique_for_overwrite<std::uint32_t[]>(2 * size + 6);
            std::uint32_t* a = bufferA.get();
            std::uint32_t* b = bufferB.get();
            for (std::size_t k = 0; k < size; k += 3) {
                const std::uint32_t v0 = tris[k], v1 = tris[k + 1], v2 = tris[k + 2];
                const unsigned all = bits[v0] & bits[v1] & bits[v2];
                if (all == 1) {
                    a[0] = mapA[v0];
                    a[1] = mapA[v1];
                    a[2] = mapA[v2];
                    a += 3;
                } else if (all == 2) {
                    b[0] = mapB[v0];
                    b[1] = mapB[v1];
                    b[2] = mapB[v2];
                    b += 3;
                } else {
                    _writeA = a;
                    _writeB = b;
                    _Triangle(s, v0, v1, v2);
                    a = _writeA;
                    b = _writeB;
                }
            }
            _a.triangles[static_cast<std::size_t>(s)].assign(bufferA.get(), a);
            _b.triangles[static_cast<std::size_t>(s)].assign(bufferB.get(), b);
        }
    }

    [[gnu::noinline]] void _Triangle(int s, std::uint32_t v0, std::uint32_t v1, std::uint32_t v2) {
        const auto sideOf = [this](std::uint32_t v) { return _bits[v] == 1 ? 1 : _bits[v] == 2 ? -1 : 0; };
        const int c0 = sideOf(v0), c1 = sideOf(v1), c2 = sideOf(v2);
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
            if (c[(k + 1) % 3] > 0) {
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
    // Attributes of the cut vertices and of the cut face, worked out once for
    // both parts: every cut vertex exists once in each part, in the same order.
    void _PrepareShared(const std::vector<std::uint32_t>& capTriangles) {
        const auto& srcUv = _mesh.Uv0();
        const auto& srcNormals = _mesh.Normals();
        const auto& srcTangents = _mesh.Tangents();
        const auto& srcColors = _mesh.Colors();
        const std::size_t cuts = _cuts.size();
        _cut.positions.resize(cuts);
        if (!srcUv.empty()) _cut.uvs.resize(cuts);
        if (!srcNormals.empty()) _cut.normals.resize(cuts);
        if (!srcTangents.empty()) _cut.tangents.resize(cuts);
        if (!srcColors.empty()) _cut.colors.resize(cuts);
        for (std::size_t k = 0; k < cuts; ++k) {
            const Cut& c = _cuts[k];
            _cut.positions[k] = c.position;
            if (!srcUv.empty()) _cut.uvs[k] = glm::mix(srcUv[c.i], srcUv[c.j], c.t);
            if (!srcNormals.empty()) {
                _cut.normals[k] =
                    NormalizeOr(glm::mix(srcNormals[c.i], srcNormals[c.j], c.t), srcNormals[c.i]);
            }
            if (!srcTangents.empty()) {
                const vec4 ti = srcTangents[c.i], tj = srcTangents[c.j];
                _cut.tangents[k] =
                    vec4(NormalizeOr(glm::mix(vec3(ti), vec3(tj), c.t), vec3(ti)), c.t < 0.5f ? ti.w : tj.w);
            }
            if (!srcColors.empty()) _cut.colors[k] = Lerp(srcColors[c.i], srcColors[c.j], c.t);
        }

        if (capTriangles.empty()) return;
        // The face uses each cut point it touches once.
        std::vector<std::uint32_t> local(_points.size(), kNone);
        std::vector<std::uint32_t> used;
        _faceTriangles.reserve(capTriangles.size());
        for (std::uint32_t p : capTriangles) {
            if (local[p] == kNone) {
                local[p] = static_cast<std::uint32_t>(used.size());
                used.push_back(p);
            }
            _faceTriangles.push_back(local[p]);
        }
        const std::size_t m = used.size();
        _facePositions.resize(m);
        for (std::size_t k = 0; k < m; ++k) _facePositions[k] = _points[used[k]].position;
        if (!srcColors.empty()) {
            _faceColors.resize(m);
            for (std::size_t k = 0; k < m; ++k) {
                const CutPoint& p = _points[used[k]];
                _faceColors[k] = p.j == kNone ? srcColors[p.i] : Lerp(srcColors[p.i], srcColors[p.j], p.t);
            }
        }
        // Each face gets its own texture coordinates (the mapper may care
        // which way a face looks) and tangents to match.
        for (int side = 0; side < 2; ++side) {
            const vec3 faceNormal = side == 0 ? -_n : _n;
            std::vector<vec2>& uv = _faceUv[side];
            uv.assign(m, vec2(0.0f));
            if (_options.uvMapper)
                _options.uvMapper->MapCutFace(_facePositions, faceNormal, _mesh.GetBounds(), uv);
            if (srcTangents.empty()) continue;
            std::vector<vec4>& tangents = _faceTangents[side];
            tangents.resize(m);
            if (side == 1 && _faceUv[1] == _faceUv[0]) {
                // Same map on the reversed face: same tangents, mirrored bitangent.
                for (std::size_t k = 0; k < m; ++k)
                    tangents[k] = vec4(vec3(_faceTangents[0][k]), -_faceTangents[0][k].w);
                continue;
            }
            const std::vector<vec3> normals(m, faceNormal);
            std::vector<std::uint32_t> wound = _faceTriangles;
            if (side == 1) {
                for (std::size_t t = 0; t + 2 < wound.size(); t += 3) std::swap(wound[t + 1], wound[t + 2]);
            }
            ComputeTangents(_facePositions, normals, uv, wound, 0, tangents);
        }
    }

    // The mesh of one part: its source vertices, its cut vertices, then the cut face.
    Hull _Build(Part& part, bool isA) {
        Hull out;
        out._cutSubMesh = _hull._cutSubMesh;
        bool any = false;
        for (const auto& list : part.triangles) any |= !list.empty();
        if (!any) return out;

        const std::size_t faceStart = part.kept + _cuts.size();
        const std::size_t total = faceStart + _facePositions.size();
        const int side = isA ? 0 : 1;
        const vec3 faceNormal = isA ? -_n : _n;

        // Each channel: the kept runs, the cut block, the face block.
        const auto assemble = [&](const auto& source, const auto& cutBlock, const auto& faceBlock) {
            std::decay_t<decltype(source)> out;
            if (source.empty()) return out;
            out.reserve(total);
            for (const auto& [first, end] : part.runs)
                out.insert(out.end(), source.begin() + first, source.begin() + end);
            out.insert(out.end(), cutBlock.begin(), cutBlock.end());
            out.insert(out.end(), faceBlock.begin(), faceBlock.end());
            out.resize(total);  // a face block the channel has no data for
            return out;
        };
        const std::vector<vec3> faceNormals(
            _facePositions.empty() || _mesh.Normals().empty() ? 0 : _facePositions.size(), faceNormal);
        std::vector<vec3> positions = assemble(_pos, _cut.positions, _facePositions);
        std::vector<vec2> uvs = assemble(_mesh.Uv0(), _cut.uvs, _faceUv[side]);
        std::vector<vec3> normals = assemble(_mesh.Normals(), _cut.normals, faceNormals);
        std::vector<vec4> tangents = assemble(_mesh.Tangents(), _cut.tangents, _faceTangents[side]);
        std::vector<Color> colors = assemble(_mesh.Colors(), _cut.colors, _faceColors);

        if (!_facePositions.empty()) {
            auto& list = part.triangles[static_cast<std::size_t>(_hull._cutSubMesh)];
            const auto base = static_cast<std::uint32_t>(faceStart);
            for (std::size_t t = 0; t + 2 < _faceTriangles.size(); t += 3) {
                list.push_back(base + _faceTriangles[t]);
                list.push_back(base + _faceTriangles[isA ? t + 1 : t + 2]);
                list.push_back(base + _faceTriangles[isA ? t + 2 : t + 1]);
            }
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

    std::uint32_t* _writeA = nullptr;  // where the sorting pass writes the next triangle of each part
    std::uint32_t* _writeB = nullptr;
    std::unique_ptr<float[]> _d;
    std::unique_ptr<std::uint8_t[]> _bits;  // 1 on the positive side, 2 on the negative, 0 on the plane
    Part _a, _b;
    FlatHashMap<std::uint64_t, EdgeCut, EdgeHash> _edges;
    FlatHashMap<PointKey, std::uint32_t, PointKeyHash> _cutPoints;
    std::vector<CutPoint> _points;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _boundary;    // A's border, as A runs along it
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _planeEdges;  // in-plane edges of A triangles
    std::vector<std::vector<std::uint32_t>> _loops;

    std::vector<Cut> _cuts;  // cut vertex k is vertex kept + k of each part
    struct Block {
        std::vector<vec3> positions;
        std::vector<vec2> uvs;
        std::vector<vec3> normals;
        std::vector<vec4> tangents;
        std::vector<Color> colors;
    } _cut;
    std::vector<vec3> _facePositions;
    std::vector<Color> _faceColors;
    std::vector<vec2> _faceUv[2];  // A's face, B's face
    std::vector<vec4> _faceTangents[2];
    std::vector<std::uint32_t> _faceTriangles;  // face-local, wound for A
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
