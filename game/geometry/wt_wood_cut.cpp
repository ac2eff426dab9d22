// The profile of the lathe bar and the cut of a chisel outline out of it.
#include <algorithm>
#include <cmath>

#include "game/geometry/expantions.h"
#include "game/geometry/wt_wood_profile.h"

namespace wb {

namespace {

using E = Expantions;

// Boundary points count as outside the chisel.
bool InsideCutter(const vec2& p, const std::vector<vec2>& cutter) {
    return E::HasIntersections(p, cutter, false);
}
// Boundary points count as inside the wood.
bool InsideWood(const vec2& p, const std::vector<vec2>& wood) {
    return E::HasIntersections(p, wood, true);
}

struct Box {
    vec2 min, max;
};

Box BoxOf(const std::vector<vec2>& points) {
    Box b{points.front(), points.front()};
    for (const vec2& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace

vec2 WTWoodProfile::PlaneOffset(PlaneType planeType, const vec3& position) {
    switch (planeType) {
        case PlaneType::PlaneXY:
            return {position.x, position.y};
        case PlaneType::PlaneXZ:
            return {position.x, position.z};
    }
    return {0.0f, 0.0f};
}

float WTWoodProfile::AxisCoordinate(PlaneType planeType, const vec3& position) {
    return PlaneOffset(planeType, position).y;
}

WTWoodProfile::WTWoodProfile(vec2 barSize, PlaneType planeType) : _planeType(planeType), _barSize(barSize) {}

void WTWoodProfile::ContourWoodReset() {
    const float bx = _barSize.x, by = _barSize.y;
    _contour = {{-bx, 0.0f}, {-bx, -by}, {bx, -by}, {bx, 0.0f}};
}

void WTWoodProfile::GetAllContour(const vec3& barPosition) {
    _planeOffset = PlaneOffset(_planeType, barPosition);
    _all_contour.clear();
    for (const vec2& p : _contour) _all_contour.push_back(p + _planeOffset);
    if (E::HasСlockwise(_all_contour)) std::reverse(_all_contour.begin(), _all_contour.end());
}

bool WTWoodProfile::CutContour(std::vector<vec2>& contour_cut, const vec3& barPosition) {
    GetAllContour(barPosition);
    if (_all_contour.empty() || contour_cut.empty()) return false;
    // Skip the polygon work while the chisel is away from the bar; touching counts.
    const Box wood = BoxOf(_all_contour), cutter = BoxOf(contour_cut);
    if (wood.max.x < cutter.min.x || cutter.max.x < wood.min.x || wood.max.y < cutter.min.y ||
        cutter.max.y < wood.min.y) {
        return false;
    }
    return _cut(contour_cut, AxisCoordinate(_planeType, barPosition));
}

bool WTWoodProfile::_cut(std::vector<vec2>& K, float axis) {
    const std::vector<vec2>& W = _all_contour;
    std::vector<vec2>& R = all_contour_tmp;
    std::vector<vec2>& N = contour_tmp;
    R.clear();
    N.clear();
    contour_DEL.clear();
    const int n = static_cast<int>(W.size());
    if (n == 0) return false;

    // Phase 1: walk the profile (the closing edge twice), keep its points outside
    // the chisel and collect every crossing with the chisel's outline, in order
    // along each edge; the crossings are also inserted into the outline.
    int prev = n - 1;
    bool prevInside = InsideCutter(W[static_cast<std::size_t>(n - 1)], K);
    for (int j = 0; j <= n; ++j) {
        const vec2 pR0 = W[static_cast<std::size_t>(prev)];
        const vec2 pR1 = W[static_cast<std::size_t>(j == n ? 0 : j)];
        if (j >= 1 && !prevInside) R.push_back(pR0);
        const bool curInside = InsideCutter(pR1, K);
        prevInside = curInside;
        if (j >= 1 || curInside) {
            const std::size_t start = R.size();
            for (std::size_t k = 0; k < K.size(); ++k) {
                const vec2 pB0 = k == 0 ? K.back() : K[k - 1];
                const vec2 pB1 = K[k];
                vec2 X(0.0f, 0.0f);
                if (!E::GetCross(pR0, pR1, pB0, pB1, X)) continue;
                if (!E::Equals(X, pR0) && !E::Equals(X, pR1) &&
                    (R.empty() || (!E::Equals(X, R.front()) && !E::Equals(X, R.back())))) {
                    const float reach = glm::distance(X, pR0);
                    std::size_t i = start;
                    while (i < R.size() && !(glm::distance(R[i], pR0) > reach)) ++i;
                    if (i < R.size()) {
                        const vec2 before = i == 0 ? R.back() : R[i - 1];
                        if (!E::Equals(X, R[i]) && !E::Equals(X, before))
                            R.insert(R.begin() + static_cast<long>(i), X);
                    } else {
                        R.push_back(X);
                    }
                }
                if (!E::Equals(X, pB0) && !E::Equals(X, pB1) && !E::Equals(X, K.front()) &&
                    !E::Equals(X, K.back())) {
                    // The next edge examined starts at the old pB1.
                    K.insert(K.begin() + static_cast<long>(k), X);
                    ++k;
                }
            }
        }
        prev = j;
    }

    // Phase 2: keep only the part of the outline on or inside the profile.
    std::size_t i = 0;
    while (i < K.size()) {
        if (!InsideWood(K[i], W)) {
            K.erase(K.begin() + static_cast<long>(i));
        } else if (E::Equals(K[i], i == 0 ? K.back() : K[i - 1])) {
            K.erase(K.begin() + static_cast<long>(i));
        } else if (i == 0 && !InsideWood(K.back(), W)) {
            K.pop_back();
        } else {
            ++i;
        }
    }

    _Stitch(K);
    if (N.empty()) return false;
    if (!_Normalise(K, axis)) return false;
    _Sever(axis);

    // Phase 6: back to local coordinates.
    _contour.clear();
    for (const vec2& p : N) _contour.push_back(p - _planeOffset);
    for (auto& piece : contour_DEL) {
        for (vec2& p : piece) p -= _planeOffset;
    }
    return true;
}

// Phase 3: between two consecutive crossings, take the chisel's outline in
// its own order; the profile is counter-clockwise and the chisel clockwise.
void WTWoodProfile::_Stitch(std::vector<vec2>& K) {
    std::vector<vec2>& R = all_contour_tmp;
    std::vector<vec2>& N = contour_tmp;
    std::size_t r = 0;  // R[r ...] is what is left of R
    while (r < R.size()) {
        const vec2 p0 = R[r];
        const vec2 p1 = r + 1 < R.size() ? R[r + 1] : R[r];
        const int i0 = E::GetIndex(p0, K), i1 = E::GetIndex(p1, K);
        N.push_back(p0);
        ++r;
        if (i0 >= 0 && i1 >= 0 && i0 < i1) {
            N.insert(N.end(), K.begin() + i0 + 1, K.begin() + i1);
            K.erase(K.begin() + i0, K.begin() + i1);
        }
    }
    R.clear();
}

// Phase 4: ends on the axis, no undercuts, no redundant or crowded points,
// then the validity test. False refuses the cut.
bool WTWoodProfile::_Normalise(const std::vector<vec2>& K, float axis) {
    std::vector<vec2>& N = contour_tmp;
    if (!E::Equals(N.front().y, axis)) N.insert(N.begin(), vec2(N.front().x, axis));
    if (!E::Equals(N.back().y, axis)) N.push_back(vec2(N.back().x, axis));

    std::size_t i = 0;
    while (i < N.size()) {
        const std::size_t count = N.size();
        const std::size_t next = i + 1 == count ? 0 : i + 1;
        const std::size_t prev = i == 0 ? count - 1 : i - 1;
        // No point may lie left of its predecessor: an undercut becomes a vertical step.
        if (N[i].x > N[next].x && i + 1 < count) N[next].x = N[i].x;
        const bool crowded = i >= 2 && i + 2 < count && glm::distance(N[prev], N[i]) <= 0.1f &&
                             glm::distance(N[i], N[next]) <= 0.1f;
        if (E::Equals(N[i], N[prev]) || E::Equals(N[i], N[next]) || E::Equals(N[prev], N[next]) ||
            E::HasPointLies(N[prev], N[next], N[i]) || crowded) {
            N.erase(N.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }

    for (const vec2& p : K) {
        if (E::HasIntersections(p, N, false)) return false;
    }
    for (const vec2& p : N) {
        for (const vec2& q : K) {
            if (glm::distance(p, q) <= 0.1f) return true;
        }
    }
    return false;
}

// Phase 5: where the cut reaches the axis the bar falls apart; the part
// farther from the bar's middle goes to contour_DEL.
void WTWoodProfile::_Sever(float axis) {
    std::vector<vec2>& N = contour_tmp;
    if (N.empty()) return;
    const float middle = (N.back().x + N.front().x) * 0.5f;
    bool severed = false;
    int j = 2;
    while (j < static_cast<int>(N.size()) - 3) {
        const auto sj = static_cast<std::size_t>(j);
        const std::size_t next = sj + 1;
        const bool onAxis = std::abs(N[sj].y - axis) <= 0.01f;
        if (!onAxis) {
            ++j;
            continue;
        }
        const bool both = std::abs(N[sj].y - N[next].y) <= 0.01f;
        const std::size_t cut = both ? next : sj;
        severed = true;
        std::vector<vec2> piece;
        if (std::abs(N[sj].x - middle) < std::abs(N[next].x - middle)) {
            piece.assign(N.begin() + static_cast<long>(cut), N.end());
            N.resize(next);
            ++j;
        } else {
            piece.assign(N.begin(), N.begin() + static_cast<long>(next));
            N.erase(N.begin(), N.begin() + static_cast<long>(cut));
            j = 1;
        }
        piece.front().y = axis;
        piece.back().y = axis;
        contour_DEL.push_back(std::move(piece));
    }
    // The new ends are only within 0.01 of the axis; the end caps' centres
    // must lie on it.
    if (severed && !N.empty()) {
        N.front().y = axis;
        N.back().y = axis;
    }
    if (N.size() <= 2) N.clear();
}

}  // namespace wb
