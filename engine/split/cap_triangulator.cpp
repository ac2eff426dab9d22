#include "engine/split/cap_triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb {

namespace {

using glm::dvec2;

double Cross(const dvec2& a, const dvec2& b, const dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double SignedArea2(std::span<const dvec2> points, const std::vector<std::uint32_t>& loop) {
    double sum = 0.0;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const dvec2& a = points[loop[j]];
        const dvec2& b = points[loop[i]];
        sum += (a.x - b.x) * (a.y + b.y);
    }
    return sum;
}

// Even-odd test; points on the outline may go either way.
bool InsideLoop(std::span<const dvec2> points, const std::vector<std::uint32_t>& loop, const dvec2& p) {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const dvec2& a = points[loop[i]];
        const dvec2& b = points[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

void CapTriangulator::Triangulate(std::span<const dvec2> points,
                                  const std::vector<std::vector<std::uint32_t>>& loops,
                                  std::vector<std::uint32_t>& triangles) {
    _points = points;
    _nodes.clear();

    dvec2 lo(std::numeric_limits<double>::max()), hi(std::numeric_limits<double>::lowest());
    for (const auto& loop : loops) {
        for (std::uint32_t i : loop) {
            lo = glm::min(lo, points[i]);
            hi = glm::max(hi, points[i]);
        }
    }
    if (lo.x > hi.x) return;
    const dvec2 extent = hi - lo;
    const double scale2 = extent.x * extent.x + extent.y * extent.y;
    // Cut points carry single-precision noise, so "collinear" is judged well
    // above double rounding but far below any visible feature.
    _collinear = 1e-10 * scale2;

    struct LoopInfo {
        std::size_t loop;
        double area2;
    };
    std::vector<LoopInfo> outers, holes;
    for (std::size_t l = 0; l < loops.size(); ++l) {
        if (loops[l].size() < 3) continue;
        const double a = SignedArea2(points, loops[l]);
        if (a > _collinear)
            outers.push_back({l, a});
        else if (a < -_collinear)
            holes.push_back({l, a});
    }

    // Each hole goes to the smallest outline that contains it.
    std::vector<std::vector<std::size_t>> holesOf(outers.size());
    for (const LoopInfo& h : holes) {
        // The middle of an edge: a hole may touch its outline at a corner, not along an edge.
        const auto& hl = loops[h.loop];
        const dvec2 probe = (points[hl[0]] + points[hl[1]]) * 0.5;
        std::size_t best = outers.size();
        for (std::size_t o = 0; o < outers.size(); ++o) {
            if (outers[o].area2 <= -h.area2) continue;
            if (!InsideLoop(points, loops[outers[o].loop], probe)) continue;
            if (best == outers.size() || outers[o].area2 < outers[best].area2) best = o;
        }
        if (best < outers.size()) holesOf[best].push_back(h.loop);
    }

    for (std::size_t o = 0; o < outers.size(); ++o) {
        const std::int32_t outer = _AddLoop(loops[outers[o].loop]);
        // Bridge holes from right to left, so each bridge only has to see the outline built so far.
        struct HoleStart {
            std::int32_t node;
            double maxX;
        };
        std::vector<HoleStart> starts;
        for (std::size_t h : holesOf[o]) {
            const std::int32_t first = _AddLoop(loops[h]);
            std::int32_t best = first, n = first;
            do {
                if (_P(n).x > _P(best).x) best = n;
                n = _N(n).next;
            } while (n != first);
            starts.push_back({best, _P(best).x});
        }
        std::sort(starts.begin(), starts.end(),
                  [](const HoleStart& a, const HoleStart& b) { return a.maxX > b.maxX; });
        for (const HoleStart& s : starts) _BridgeHole(outer, s.node);
        _ClipEars(outer, triangles);
    }
}

std::int32_t CapTriangulator::_AddLoop(const std::vector<std::uint32_t>& loop) {
    const auto first = static_cast<std::int32_t>(_nodes.size());
    const auto n = static_cast<std::int32_t>(loop.size());
    for (std::int32_t i = 0; i < n; ++i) {
        _nodes.push_back(
            {loop[static_cast<std::size_t>(i)], first + (i + n - 1) % n, first + (i + 1) % n, false});
    }
    return first;
}

double CapTriangulator::_Area(std::int32_t a, std::int32_t b, std::int32_t c) const {
    return Cross(_P(a), _P(b), _P(c));
}

// Joins the hole whose rightmost node is `hole` to the outline: a ray from it
// towards +x finds the outline edge it sees first, and the bridge goes to the
// best visible node near that edge.
void CapTriangulator::_BridgeHole(std::int32_t outer, std::int32_t hole) {
    const dvec2 m = _P(hole);
    double bestX = std::numeric_limits<double>::max();
    std::int32_t target = -1;
    std::int32_t p = outer;
    do {
        const std::int32_t q = _N(p).next;
        const dvec2 a = _P(p), b = _P(q);
        // Only edges that run upwards face the hole (the inside is on their left).
        if (a.y <= m.y && m.y <= b.y && a.y < b.y) {
            const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x >= m.x && x < bestX) {
                bestX = x;
                target = a.y == m.y ? p : b.y == m.y ? q : (a.x > b.x ? p : q);
            }
        }
        p = q;
    } while (p != outer);
    if (target < 0) return;

    // A node inside the triangle (m, hit point, target) would block the
    // bridge; the blocking node closest in angle to the ray is visible.
    const dvec2 hit(bestX, m.y);
    const dvec2 t0 = _P(target);
    const bool atHit = t0 == hit;
    const auto locallyInside = [this](std::int32_t a, const dvec2& b) {
        const dvec2 pa = _P(a), prev = _P(_N(a).prev), next = _P(_N(a).next);
        if (Cross(prev, pa, next) >= 0.0) return Cross(pa, next, b) >= 0.0 && Cross(pa, b, prev) >= 0.0;
        return Cross(pa, next, b) > 0.0 || Cross(pa, b, prev) > 0.0;
    };
    double bestTan = std::numeric_limits<double>::max();
    std::int32_t chosen = target;
    if (!atHit) {
        const dvec2 tri[3] = {m, m.y < t0.y ? hit : t0, m.y < t0.y ? t0 : hit};
        p = outer;
        do {
            const dvec2 r = _P(p);
            if (p != target && r.x >= m.x && r != m && Cross(tri[0], tri[1], r) >= 0.0 &&
                Cross(tri[1], tri[2], r) >= 0.0 && Cross(tri[2], tri[0], r) >= 0.0 && locallyInside(p, m)) {
                const double tan = std::abs(m.y - r.y) / std::max(r.x - m.x, 1e-300);
                if (tan < bestTan || (tan == bestTan && r.x < _P(chosen).x)) {
                    bestTan = tan;
                    chosen = p;
                }
            }
            p = _N(p).next;
        } while (p != outer);
    }
    // Several nodes can share the chosen position (earlier bridges); take one
    // whose corner the bridge enters from inside.
    if (!locallyInside(chosen, m)) {
        p = outer;
        do {
            if (_P(p) == _P(chosen) && locallyInside(p, m)) {
                chosen = p;
                break;
            }
            p = _N(p).next;
        } while (p != outer);
    }
    _Split(chosen, hole);
}

// Links a to b with a double edge: a -> b ... b' -> a' -> (old a.next).
std::int32_t CapTriangulator::_Split(std::int32_t a, std::int32_t b) {
    const auto a2 = static_cast<std::int32_t>(_nodes.size());
    _nodes.push_back(_N(a));
    const auto b2 = static_cast<std::int32_t>(_nodes.size());
    _nodes.push_back(_N(b));
    const std::int32_t an = _N(a).next, bp = _N(b).prev;
    _N(a).next = b;
    _N(b).prev = a;
    _N(a2).next = an;
    _N(an).prev = a2;
    _N(b2).next = a2;
    _N(a2).prev = b2;
    _N(bp).next = b2;
    _N(b2).prev = bp;
    return b2;
}

void CapTriangulator::_Remove(std::int32_t node) {
    Node& n = _N(node);
    _N(n.prev).next = n.next;
    _N(n.next).prev = n.prev;
    n.removed = true;
}

void CapTriangulator::_BuildReflexGrid() {
    _gridSize = 0;
    if (_reflex.size() < 32) return;
    dvec2 lo(std::numeric_limits<double>::max()), hi(std::numeric_limits<double>::lowest());
    for (std::int32_t r : _reflex) {
        lo = glm::min(lo, _P(r));
        hi = glm::max(hi, _P(r));
    }
    const double extent = std::max(hi.x - lo.x, hi.y - lo.y);
    if (!(extent > 0.0)) return;
    _gridSize = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(_reflex.size()))), 1, 128);
    _gridOrigin = lo;
    _gridEnd = hi;
    _gridInvCell = _gridSize / (extent * (1.0 + 1e-9));
    const auto cell = [this](const dvec2& p) {
        const int cx = std::clamp(static_cast<int>((p.x - _gridOrigin.x) * _gridInvCell), 0, _gridSize - 1);
        const int cy = std::clamp(static_cast<int>((p.y - _gridOrigin.y) * _gridInvCell), 0, _gridSize - 1);
        return static_cast<std::size_t>(cy * _gridSize + cx);
    };
    _cellStart.assign(static_cast<std::size_t>(_gridSize * _gridSize) + 1, 0);
    for (std::int32_t r : _reflex) ++_cellStart[cell(_P(r)) + 1];
    for (std::size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
    _cellNodes.resize(_reflex.size());
    std::vector<std::uint32_t> fill(_cellStart.begin(), _cellStart.end() - 1);
    for (std::int32_t r : _reflex) _cellNodes[fill[cell(_P(r))]++] = r;
}

template <class Visit>
bool CapTriangulator::_AnyReflexNear(const dvec2& lo, const dvec2& hi, Visit&& visit) const {
    if (_gridSize == 0) {
        for (std::int32_t r : _reflex) {
            if (visit(r)) return true;
        }
        return false;
    }
    // Nothing to find outside the grid (ears along an outline far from any hole, say).
    if (hi.x < _gridOrigin.x || hi.y < _gridOrigin.y || lo.x > _gridEnd.x || lo.y > _gridEnd.y) return false;
    const auto clampCell = [this](double v) {
        return std::clamp(static_cast<int>(v * _gridInvCell), 0, _gridSize - 1);
    };
    const int x0 = clampCell(lo.x - _gridOrigin.x), x1 = clampCell(hi.x - _gridOrigin.x);
    const int y0 = clampCell(lo.y - _gridOrigin.y), y1 = clampCell(hi.y - _gridOrigin.y);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const auto c = static_cast<std::size_t>(y * _gridSize + x);
            for (std::uint32_t k = _cellStart[c]; k < _cellStart[c + 1]; ++k) {
                if (visit(_cellNodes[k])) return true;
            }
        }
    }
    return false;
}

bool CapTriangulator::_IsEar(std::int32_t ear) const {
    const std::int32_t ia = _N(ear).prev, ic = _N(ear).next;
    const dvec2 a = _P(ia), b = _P(ear), c = _P(ic);
    const dvec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    // Only a reflex node can lie inside a convex corner's triangle without an edge crossing it first.
    const bool blocked = _AnyReflexNear(lo, hi, [&](std::int32_t r) {
        const Node& n = _N(r);
        const dvec2 p = _points[n.point];
        // Cheapest tests first: most candidates are outside the triangle.
        if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) return false;
        if (Cross(a, b, p) < 0.0 || Cross(b, c, p) < 0.0 || Cross(c, a, p) < 0.0) return false;
        if (n.removed || r == ia || r == ear || r == ic) return false;
        if (p == a || p == b || p == c) return false;
        return _Area(n.prev, r, n.next) < -_collinear;  // still reflex
    });
    return !blocked;
}

void CapTriangulator::_ClipEars(std::int32_t start, std::vector<std::uint32_t>& triangles) {
    const auto emit = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        const std::uint32_t pa = _N(a).point, pb = _N(b).point, pc = _N(c).point;
        if (pa == pb || pb == pc || pc == pa) return;
        triangles.push_back(pa);
        triangles.push_back(pb);
        triangles.push_back(pc);
    };
    std::size_t count = 0;
    const auto rebuildReflex = [&] {
        _reflex.clear();
        std::int32_t n = start;
        count = 0;
        do {
            if (_Area(_N(n).prev, n, _N(n).next) < -_collinear) _reflex.push_back(n);
            ++count;
            n = _N(n).next;
        } while (n != start);
        _BuildReflexGrid();
    };
    rebuildReflex();
    std::size_t rebuildAt = count / 2;
    triangles.reserve(triangles.size() + 3 * count);

    std::int32_t ear = start, stop = start;
    while (count > 3) {
        const std::int32_t prev = _N(ear).prev, next = _N(ear).next;
        const double area = _Area(prev, ear, next);
        // A collinear node is removed with a zero-area triangle, so the fill
        // still has an edge along each of its two loop edges.
        if (std::abs(area) <= _collinear || (area > 0.0 && _IsEar(ear))) {
            emit(prev, ear, next);
            _Remove(ear);
            if (ear == start) start = next;
            --count;
            // Going on two corners later spreads the ears around instead of
            // fanning them out of one corner into long slivers.
            ear = stop = _N(next).next;
            if (count < rebuildAt && count > 3) {
                rebuildReflex();
                rebuildAt = count / 2;
            }
            continue;
        }
        ear = next;
        if (ear != stop) continue;
        // A full turn without an ear (only numerical noise or a self-touching
        // loop does this): clip the most convex corner to keep going.
        std::int32_t best = ear, n = ear;
        double bestArea = std::numeric_limits<double>::lowest();
        do {
            const double a = _Area(_N(n).prev, n, _N(n).next);
            if (a > bestArea) {
                bestArea = a;
                best = n;
            }
            n = _N(n).next;
        } while (n != ear);
        const std::int32_t bn = _N(best).next;
        emit(_N(best).prev, best, bn);
        _Remove(best);
        if (best == start) start = bn;
        --count;
        ear = stop = bn;
    }
    if (count == 3) emit(_N(ear).prev, ear, _N(ear).next);
}

}  // namespace wb
