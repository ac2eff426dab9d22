#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace wb {

struct EnumEntry;

// What a position beyond [0, 1] means.
enum class EndOfPath : std::uint8_t {
    Stop,  // clamp to the ends
    Loop,  // wrap around; a whole positive number is the end, so an open path reaches its end at 1
};

// How the normal is chosen around the direction.
enum class PathNormals : std::uint8_t {
    // Starts as the up vector made perpendicular to the direction and is then
    // carried along without twisting; on a closed path the small mismatch that
    // remains after one round is spread evenly along its length.
    RotationMinimising,
    // The up vector made perpendicular to the direction at each point; where
    // the path runs along the up vector, the rotation-minimising normal.
    FromUp,
};

template <class Entry = EnumEntry>
constexpr auto EnumEntries(EndOfPath) {
    return std::array<Entry, 2>{{{"Stop", 0}, {"Loop", 1}}};
}
template <class Entry = EnumEntry>
constexpr auto EnumEntries(PathNormals) {
    return std::array<Entry, 2>{{{"RotationMinimising", 0}, {"FromUp", 1}}};
}

struct PathFrame {
    vec3 point{0, 0, 0};
    vec3 direction{0, 0, 0};  // unit tangent, pointing towards the end
    vec3 normal{0, 0, 0};     // unit, perpendicular to direction
};

// A smooth curve through control points: centripetal Catmull-Rom segments
// (no cusps or loops inside a segment, even with uneven spacing), open or
// closed. Positions run from 0 at the first point to 1 at the end by arc
// length, so equal steps of position cover equal distances.
//
// Control points that repeat the previous one are dropped; a closed path
// whose last point repeats the first drops that too, and needs three distinct
// points (with fewer it stays open). A path of fewer than two distinct points
// has length 0: its point is that point (zero without points), and its
// direction and normal are zero.
//
// The path works in whatever space its points are given in; the path
// component converts to and from world space.
class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<vec3> controlPoints, bool closed = false, const vec3& up = vec3(0, 1, 0),
                        PathNormals normals = PathNormals::RotationMinimising);

    const std::vector<vec3>& controlPoints() const { return _points; }
    bool closed() const { return _closed; }
    const vec3& up() const { return _up; }
    PathNormals normals() const { return _normals; }
    float length() const { return _length; }
    bool degenerate() const { return _segments.empty(); }

    vec3 PointAt(float position, EndOfPath end = EndOfPath::Stop) const;
    vec3 DirectionAt(float position, EndOfPath end = EndOfPath::Stop) const;
    vec3 NormalAt(float position, EndOfPath end = EndOfPath::Stop) const;
    PathFrame FrameAt(float position, EndOfPath end = EndOfPath::Stop) const;

    // The position (0 to 1) of the point of the path closest to point; of two
    // equally close points, the earlier. 0 for a degenerate path.
    float ClosestPosition(const vec3& point) const;
    vec3 ClosestPoint(const vec3& point) const;

    // Position after the end rule: in [0, 1]; NaN counts as 0.
    static float ApplyEnd(float position, EndOfPath end);

    // Samples per segment of the arc-length table and the coarse closest-point search.
    static constexpr int kSamplesPerSegment = 64;

private:
    // p(u) = ((a u + b) u + c) u + d for u in [0, 1].
    struct Segment {
        vec3 a, b, c, d;
        vec3 At(float u) const { return ((a * u + b) * u + c) * u + d; }
        vec3 Velocity(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
        vec3 Acceleration(float u) const { return 6.0f * a * u + 2.0f * b; }
    };
    struct Sample {
        vec3 point;
        vec3 normal;
        float distance;  // along the path from its start
        // Length per unit of the segment's parameter at both ends of the
        // stretch to the next sample (segments join with different speeds).
        float speed;
        float endSpeed;
    };
    // A place on the curve: segment index and its parameter.
    struct Place {
        int segment = 0;
        float u = 0;
    };

    void BuildSegments();
    void BuildSamples();
    void BuildNormals();
    Place PlaceAtDistance(float distance, int* sampleIndex, float* sampleFraction) const;
    float DistanceWithin(int sampleIndex, float fraction) const;
    float DistanceAt(Place place) const;
    vec3 DirectionAtPlace(Place place, int sampleIndex) const;
    Place Refine(const vec3& target, Place start) const;

    std::vector<vec3> _points;
    bool _closed = false;
    vec3 _up{0, 1, 0};
    PathNormals _normals = PathNormals::RotationMinimising;
    std::vector<Segment> _segments;
    std::vector<Sample> _samples;                     // kSamplesPerSegment per segment, plus the end
    std::vector<std::array<vec3, 2>> _segmentBounds;  // box of each segment's samples
    float _length = 0;
};

}  // namespace wb
