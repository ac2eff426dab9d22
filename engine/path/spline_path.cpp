/*
 * Builds a curve through control points once, in the constructor, and answers later queries from
 * the tables made there. Construction runs in a fixed order: cubic segments from the filtered
 * points, then samples with their running arc length, then normals, which need both. A query turns
 * a position into a distance, looks that up in the sample table to get a segment and parameter,
 * and evaluates the cubic there. The closest-point search goes the other way, from a place on the
 * curve back to its distance. With fewer than two usable points the segment list stays empty, and
 * queries test for that before touching the tables.
 */
#include "engine/path/spline_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace wb {

namespace {

// Dropping such points also keeps the chord lengths above zero, which BuildSegments divides by.
constexpr float kSameSpot = 1e-6f;  // control points closer than this are one point
// Sample k lies in segment k / kN, so sample 130 is segment 2 at u = 2/64.
constexpr int kN = SplinePath::kSamplesPerSegment;

bool Finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A unit vector perpendicular to unit t.
vec3 AnyPerpendicular(const vec3& t) {
    // Crossing with the axis t leans on least keeps the product well away from zero: the smallest
    // component of a unit vector is at most 0.577, so the length is at least 0.816. For t = (0, 1,
    // 0) the x axis is taken, giving (0, 0, -1).
    const vec3 a = glm::abs(t);
    const vec3 axis = a.x <= a.y && a.x <= a.z ? vec3(1, 0, 0) : (a.y <= a.z ? vec3(0, 1, 0) : vec3(0, 0, 1));
    return glm::normalize(glm::cross(t, axis));
}

// v made perpendicular to unit t and normalised; false when too little is left.
bool PerpendicularPart(const vec3& v, const vec3& t, vec3& out) {
    const vec3 p = v - glm::dot(v, t) * t;
    const float len = glm::length(p);
    // Written as a negation so that NaN fails too. On failure out keeps its old value, and since v
    // is read before out is written, callers may pass the same vector for both.
    if (!(len > 1e-3f)) return false;
    out = p / len;
    return true;
}

float SquaredDistanceToBox(const vec3& p, const std::array<vec3, 2>& box) {
    // On an axis where p is inside the box both differences are at most 0 and count as 0. With a
    // box from 0 to 2, p = 5 gives max(-5, 3) = 3.
    const vec3 d = glm::max(glm::max(box[0] - p, p - box[1]), vec3(0));
    return glm::dot(d, d);
}

}  // namespace

SplinePath::SplinePath(std::vector<vec3> controlPoints, bool closed, const vec3& up, PathNormals normals)
    : _closed(closed), _normals(normals) {
    // An unusable up vector leaves the default (0, 1, 0) in place.
    if (Finite(up) && glm::length(up) > 1e-6f) _up = glm::normalize(up);
    for (const vec3& p : controlPoints) {
        if (!Finite(p)) continue;
        // Compares with the last point kept, not the last one read, so a slow drift of tiny steps
        // still yields a new point once it has gone far enough.
        if (!_points.empty() && glm::distance(_points.back(), p) <= kSameSpot) continue;
        _points.push_back(p);
    }
    if (_closed) {
        // A loop, because several trailing points can lie within reach of the first one.
        while (_points.size() > 1 && glm::distance(_points.back(), _points.front()) <= kSameSpot)
            _points.pop_back();
        if (_points.size() < 3) _closed = false;
    }
    BuildSegments();
    BuildSamples();
    BuildNormals();
}

void SplinePath::BuildSegments() {
    const int n = static_cast<int>(_points.size());
    if (n < 2) return;
    const int count = _closed ? n : n - 1;
    // The second modulo handles negative indices: with n = 4, i = -1 gives (-1 + 4) % 4 = 3. Open
    // paths ask for indices in range.
    auto at = [&](int i) { return _points[static_cast<std::size_t>((i % n + n) % n)]; };
    _segments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const vec3 p1 = at(i);
        const vec3 p2 = at(i + 1);
        // Open ends continue the end chord, so the path leaves its ends straight.
        const vec3 p0 = _closed || i > 0 ? at(i - 1) : 2.0f * p1 - p2;
        // Mirroring makes the end tangent equal the chord: with p1 = 0 and p2 = 3, p3 is 6 and m2
        // comes to 3.
        const vec3 p3 = _closed || i + 2 < n ? at(i + 2) : 2.0f * p2 - p1;
        // Centripetal knot spacing: the square root of the chord lengths.
        const float d01 = std::sqrt(glm::distance(p0, p1));
        const float d12 = std::sqrt(glm::distance(p1, p2));
        const float d23 = std::sqrt(glm::distance(p2, p3));
        // Tangents of the non-uniform Catmull-Rom segment, scaled to u in [0, 1].
        const vec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        // The bracket matches the one for m1 in the following segment, but each is scaled by its
        // own d12. Direction is therefore continuous across a joint while speed may jump.
        const vec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
        // Hermite form turned into powers of u: At(0) is p1, At(1) is p2, and the velocities there
        // are m1 and m2.
        _segments.push_back(
            {2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
    }
}

void SplinePath::BuildSamples() {
    if (_segments.empty()) return;
    _samples.reserve(_segments.size() * kN + 1);
    _segmentBounds.reserve(_segments.size());
    // Three-point Gauss-Legendre rule for the arc length between samples.
    constexpr float kNode = 0.7745966692f;  // sqrt(3 / 5)
    constexpr float kOuterWeight = 5.0f / 9, kInnerWeight = 8.0f / 9;
    float distance = 0;
    for (const Segment& s : _segments) {
        std::array<vec3, 2> box{s.d, s.d};
        for (int j = 0; j < kN; ++j) {
            const float u0 = static_cast<float>(j) / kN;
            const vec3 p = s.At(u0);
            box[0] = glm::min(box[0], p);
            box[1] = glm::max(box[1], p);
            const float u1 = static_cast<float>(j + 1) / kN;
            // Both speeds come from this segment. Using the next sample's speed instead of
            // endSpeed would be wrong at a joint, where the next segment starts at another speed.
            _samples.push_back(
                {p, vec3(0), distance, glm::length(s.Velocity(u0)), glm::length(s.Velocity(u1))});
            const float mid = u0 + 0.5f / kN;
            const float half = 0.5f / kN;
            // The weights add up to 2, so half times the sum is the interval width times the mean
            // speed; a constant speed of 10 adds 10/64.
            distance += half * (kOuterWeight * glm::length(s.Velocity(mid - kNode * half)) +
                                kInnerWeight * glm::length(s.Velocity(mid)) +
                                kOuterWeight * glm::length(s.Velocity(mid + kNode * half)));
        }
        // The segment's end is stored as the next segment's first sample, so it has to be added to
        // this box separately.
        const vec3 end = s.At(1);
        box[0] = glm::min(box[0], end);
        box[1] = glm::max(box[1], end);
        _segmentBounds.push_back(box);
    }
    const Segment& last = _segments.back();
    const float endSpeed = glm::length(last.Velocity(1));
    // This closing sample gives the last interval its right-hand end; lookups read samples k and k
    // + 1 together.
    _samples.push_back({last.At(1), vec3(0), distance, endSpeed, endSpeed});
    _length = distance;
}

void SplinePath::BuildNormals() {
    if (_samples.empty()) return;
    const std::size_t count = _samples.size();
    std::vector<vec3> tangents(count);
    for (std::size_t k = 0; k < count; ++k) {
        // The closing sample would index one segment too far. With two segments, k = 128 becomes
        // segment 1 at u = (128 - 64) / 64 = 1.
        const int segment = std::min(static_cast<int>(k / kN), static_cast<int>(_segments.size()) - 1);
        const float u = static_cast<float>(static_cast<int>(k) - segment * kN) / kN;
        // DirectionAtPlace may read the sample after the given index, hence the cap at count - 2.
        tangents[k] = DirectionAtPlace({segment, u}, static_cast<int>(std::min(k, count - 2)));
    }

    // Rotation-minimising frame by double reflection between samples.
    vec3 normal;
    if (!PerpendicularPart(_up, tangents[0], normal)) normal = AnyPerpendicular(tangents[0]);
    _samples[0].normal = normal;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        // The first reflection swaps the two sample points; the second takes the reflected tangent
        // onto the next tangent. Two reflections make a rotation, so the normal keeps its length
        // and handedness.
        const vec3 v1 = _samples[k + 1].point - _samples[k].point;
        const float c1 = glm::dot(v1, v1);
        vec3 n = _samples[k].normal;
        // Coinciding samples give no mirror plane and would divide by zero, so the normal is
        // carried over as it is.
        if (c1 > 0) {
            const vec3 reflectedNormal = n - (2 / c1) * glm::dot(v1, n) * v1;
            const vec3 reflectedTangent = tangents[k] - (2 / c1) * glm::dot(v1, tangents[k]) * v1;
            const vec3 v2 = tangents[k + 1] - reflectedTangent;
            const float c2 = glm::dot(v2, v2);
            n = c2 > 0 ? reflectedNormal - (2 / c2) * glm::dot(v2, reflectedNormal) * v2 : reflectedNormal;
        }
        // Removes rounding drift, which would otherwise build up from sample to sample.
        if (!PerpendicularPart(n, tangents[k + 1], n)) n = AnyPerpendicular(tangents[k + 1]);
        _samples[k + 1].normal = n;
    }

    if (_closed && _length > 0) {
        // Spread the twist left after one round so the frame meets itself.
        const vec3 t0 = tangents[0];
        const vec3 end = _samples.back().normal;
        // Signed angle about the start tangent from the final normal to the first one.
        const float twist =
            std::atan2(glm::dot(glm::cross(end, _samples[0].normal), t0), glm::dot(end, _samples[0].normal));
        for (std::size_t k = 1; k < count; ++k) {
            // The share of the twist grows with distance: for a mismatch of 0.4 radians, the
            // sample halfway round turns by 0.2.
            const float angle = twist * (_samples[k].distance / _length);
            const vec3 n = glm::angleAxis(angle, tangents[k]) * _samples[k].normal;
            if (!PerpendicularPart(n, tangents[k], _samples[k].normal))
                _samples[k].normal = AnyPerpendicular(tangents[k]);
        }
        // Copied exactly, so no rounding step is left at the seam.
        _samples.back().normal = _samples[0].normal;
    }

    // Runs last because samples where up is parallel to the path keep the normal computed above.
    if (_normals == PathNormals::FromUp) {
        for (std::size_t k = 0; k < count; ++k) {
            vec3 n;
            if (PerpendicularPart(_up, tangents[k], n)) _samples[k].normal = n;
        }
    }
}

float SplinePath::ApplyEnd(float position, EndOfPath end) {
    // Must come first, as clamp would let NaN through.
    if (std::isnan(position)) return 0;
    // Infinities have no fractional part, so they drop to the clamp below and become 0 or 1.
    if (end == EndOfPath::Loop && std::isfinite(position)) {
        const float r = position - std::floor(position);
        // Examples: 2.25 gives 0.25, -0.25 gives 0.75, 2 gives 1, while 0 and -1 give 0.
        if (r == 0 && position > 0) return 1;
        return std::clamp(r, 0.0f, 1.0f);
    }
    return std::clamp(position, 0.0f, 1.0f);
}

// Between two samples the distance is modelled as a cubic Hermite in the
// fraction w between them: it matches the measured length and the speeds at
// both samples, so positions are uniform in length to well below a sample.
float SplinePath::DistanceWithin(int k, float w) const {
    const Sample& a = _samples[static_cast<std::size_t>(k)];
    const Sample& b = _samples[static_cast<std::size_t>(k) + 1];
    const float span = b.distance - a.distance;
    const float w2 = w * w, w3 = w2 * w;
    // Gives 0 at w = 0 and span at w = 1. Dividing by kN turns speed per u into speed per w; when
    // both scaled speeds equal span, the result is simply span * w.
    return span * (-2 * w3 + 3 * w2) + (a.speed / kN) * (w3 - 2 * w2 + w) + (a.endSpeed / kN) * (w3 - w2);
}

SplinePath::Place SplinePath::PlaceAtDistance(float distance, int* sampleIndex, float* sampleFraction) const {
    const int last = static_cast<int>(_samples.size()) - 2;  // index of the last interval
    int k;
    float w;
    if (distance <= 0) {
        k = 0;
        w = 0;
    } else if (distance >= _length) {
        k = last;
        w = 1;
    } else {
        const auto next = std::upper_bound(_samples.begin(), _samples.end(), distance,
                                           [](float d, const Sample& s) { return d < s.distance; });
        // upper_bound finds the first sample beyond the distance, so the interval starts one
        // before it. Among samples at equal distance this picks the last, skipping stretches of
        // zero length.
        k = std::clamp(static_cast<int>(next - _samples.begin()) - 1, 0, last);
        const Sample& a = _samples[static_cast<std::size_t>(k)];
        const Sample& b = _samples[static_cast<std::size_t>(k) + 1];
        const float span = b.distance - a.distance;
        const float target = distance - a.distance;
        w = span > 0 ? std::clamp(target / span, 0.0f, 1.0f) : 0;
        // Newton on the distance model, kept inside a shrinking bracket.
        float lo = 0, hi = 1;
        for (int i = 0; i < 8 && span > 0; ++i) {
            const float error = DistanceWithin(k, w) - target;
            if (std::abs(error) <= 1e-6f * span) break;
            // A positive error means w is too far along, so it becomes the upper limit.
            if (error > 0)
                hi = w;
            else
                lo = w;
            const float w2 = w * w;
            const float slope = span * (6 * w - 6 * w2) + (a.speed / kN) * (3 * w2 - 4 * w + 1) +
                                (a.endSpeed / kN) * (3 * w2 - 2 * w);
            // A flat or falling slope yields -1, which is outside the bracket and forces the
            // halving step below.
            float next = slope > 0 ? w - error / slope : -1;
            if (!(next > lo && next < hi)) next = (lo + hi) / 2;
            w = next;
        }
    }
    *sampleIndex = k;
    *sampleFraction = w;
    const int segment = k / kN;
    // For k = 130 and w = 0.5 this is segment 2 at u = 2.5/64.
    return {segment, (static_cast<float>(k - segment * kN) + w) / kN};
}

float SplinePath::DistanceAt(Place place) const {
    const float scaled = place.u * kN;
    const int j = std::clamp(static_cast<int>(std::floor(scaled)), 0, kN);
    float w = scaled - static_cast<float>(j);
    int k = place.segment * kN + j;
    const int last = static_cast<int>(_samples.size()) - 2;
    // At u = 1 the index moves to the next segment's first sample, which the last segment lacks.
    // With one segment, k = 64 becomes interval 63 with w = 1.
    if (k > last) {
        k = last;
        w = 1;
    }
    return _samples[static_cast<std::size_t>(k)].distance + DistanceWithin(k, w);
}

vec3 SplinePath::DirectionAtPlace(Place place, int sampleIndex) const {
    const vec3 v = _segments[static_cast<std::size_t>(place.segment)].Velocity(place.u);
    const float len = glm::length(v);
    // Velocity can vanish or overflow, and dividing by it would then spoil the direction.
    if (len > 1e-12f && std::isfinite(len)) return v / len;
    // A standstill in the parametrisation: fall back to the sampled chord.
    const vec3 chord = _samples[sampleIndex + 1].point - _samples[sampleIndex].point;
    const float chordLen = glm::length(chord);
    return chordLen > 0 ? chord / chordLen : vec3(0);
}

PathFrame SplinePath::FrameAt(float position, EndOfPath end) const {
    PathFrame frame;
    if (_segments.empty()) {
        if (!_points.empty()) frame.point = _points.front();
        return frame;
    }
    int k;
    float f;
    const Place place = PlaceAtDistance(ApplyEnd(position, end) * _length, &k, &f);
    frame.point = _segments[static_cast<std::size_t>(place.segment)].At(place.u);
    frame.direction = DirectionAtPlace(place, k);
    // Mixing two unit normals shortens them and may tilt the result off the perpendicular at this
    // exact place; PerpendicularPart corrects both, and the nearer fallbacks are tried before an
    // arbitrary normal.
    const vec3 blended = glm::mix(_samples[k].normal, _samples[k + 1].normal, f);
    if (!PerpendicularPart(blended, frame.direction, frame.normal) &&
        !PerpendicularPart(_samples[k].normal, frame.direction, frame.normal))
        frame.normal = AnyPerpendicular(frame.direction);
    return frame;
}

vec3 SplinePath::PointAt(float position, EndOfPath end) const {
    if (_segments.empty()) return _points.empty() ? vec3(0) : _points.front();
    int k;
    float f;
    const Place place = PlaceAtDistance(ApplyEnd(position, end) * _length, &k, &f);
    return _segments[static_cast<std::size_t>(place.segment)].At(place.u);
}

vec3 SplinePath::DirectionAt(float position, EndOfPath end) const {
    if (_segments.empty()) return vec3(0);
    int k;
    float f;
    const Place place = PlaceAtDistance(ApplyEnd(position, end) * _length, &k, &f);
    return DirectionAtPlace(place, k);
}

vec3 SplinePath::NormalAt(float position, EndOfPath end) const {
    return FrameAt(position, end).normal;
}

SplinePath::Place SplinePath::Refine(const vec3& target, Place start) const {
    const Segment& s = _segments[static_cast<std::size_t>(start.segment)];
    // Two samples either way, cut off at the segment's ends: from u = 0.5 the search stays within
    // 0.46875 and 0.53125.
    const float lo = std::max(0.0f, start.u - 2.0f / kN);
    const float hi = std::min(1.0f, start.u + 2.0f / kN);
    float u = start.u;
    // Newton steps on d/du |p(u) - target|^2 / 2, kept near the coarse answer.
    for (int i = 0; i < 8; ++i) {
        const vec3 offset = s.At(u) - target;
        const vec3 v = s.Velocity(u);
        const float slope = glm::dot(offset, v);
        const float curvature = glm::dot(v, v) + glm::dot(offset, s.Acceleration(u));
        // Without positive curvature a Newton step could head for a maximum, so the search stops
        // where it is.
        if (!(curvature > 0)) break;
        const float next = std::clamp(u - slope / curvature, lo, hi);
        if (std::abs(next - u) < 1e-7f) {
            u = next;
            break;
        }
        u = next;
    }
    const auto squared = [&](float x) {
        const vec3 d = s.At(x) - target;
        return glm::dot(d, d);
    };
    // The refined place must be strictly closer, so refining cannot make the coarse answer worse.
    return squared(u) < squared(start.u) ? Place{start.segment, u} : start;
}

float SplinePath::ClosestPosition(const vec3& point) const {
    // A zero length would also break the division at the end.
    if (_segments.empty() || !(_length > 0) || !Finite(point)) return 0;

    // Coarse: the nearest sampled chord, visiting segments nearest box first.
    std::vector<int> order(_segments.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> boxDistance(_segments.size());
    for (std::size_t i = 0; i < _segments.size(); ++i)
        boxDistance[i] = SquaredDistanceToBox(point, _segmentBounds[i]);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return boxDistance[a] < boxDistance[b] || (boxDistance[a] == boxDistance[b] && a < b);
    });
    float best = std::numeric_limits<float>::infinity();
    int bestK = 0;
    float bestF = 0;
    for (int segment : order) {
        // A box contains its segment's sampled chords, so its distance is a lower bound, and later
        // boxes are no nearer. Equal distances are still visited so that an earlier chord can win
        // a tie.
        if (boxDistance[segment] > best) break;
        for (int k = segment * kN; k < (segment + 1) * kN; ++k) {
            const vec3 a = _samples[k].point;
            const vec3 ab = _samples[k + 1].point - a;
            const float len2 = glm::dot(ab, ab);
            const float f = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0;
            const vec3 d = a + f * ab - point;
            const float d2 = glm::dot(d, d);
            if (d2 < best || (d2 == best && k < bestK)) {
                best = d2;
                bestK = k;
                bestF = f;
            }
        }
    }

    // Fine: Newton on the segment found, and on its neighbour when the answer
    // lies near the joint between them.
    const int segments = static_cast<int>(_segments.size());
    const int segment = bestK / kN;
    const Place coarse{segment, (static_cast<float>(bestK - segment * kN) + bestF) / kN};
    // The last two entries are fillers; candidateCount tells how many are real.
    std::array<Place, 3> candidates{Refine(point, coarse), coarse, coarse};
    int candidateCount = 1;
    // Refine stays inside one segment, so a minimum just across the joint needs its own start at
    // the neighbour's end. On a closed path of four segments, segment 0 wraps to (0 + 4 - 1) % 4 =
    // 3.
    if (coarse.u <= 2.0f / kN && (segment > 0 || _closed))
        candidates[candidateCount++] = Refine(point, {(segment + segments - 1) % segments, 1});
    if (coarse.u >= 1 - 2.0f / kN && (segment + 1 < segments || _closed))
        candidates[candidateCount++] = Refine(point, {(segment + 1) % segments, 0});
    Place found = candidates[0];
    float foundDistance = glm::distance(_segments[found.segment].At(found.u), point);
    for (int i = 1; i < candidateCount; ++i) {
        const float d = glm::distance(_segments[candidates[i].segment].At(candidates[i].u), point);
        if (d < foundDistance) {
            found = candidates[i];
            foundDistance = d;
        }
    }
    // Rounding in the distance model could push the ratio slightly outside the range.
    return std::clamp(DistanceAt(found) / _length, 0.0f, 1.0f);
}

vec3 SplinePath::ClosestPoint(const vec3& point) const {
    return PointAt(ClosestPosition(point));
}

}  // namespace wb
