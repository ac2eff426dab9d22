#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/path/spline_path.h"

namespace wb {

// A path drawn in a level: a smooth spline through control points given in
// the object's local space, queried in world space. Moving the object moves
// the path.
class PathComponent final : public Component {
    WB_COMPONENT(PathComponent)

    void Fields(FieldVisitor& v) override {
        v("controlPoints", _controlPoints);
        v("closed", _closed);
        v("endOfPath", _endOfPath);
        v("normals", _normals);
    }

    void SetControlPoints(std::vector<vec3> localPoints, bool closed = false);
    const std::vector<vec3>& controlPoints() const { return _controlPoints; }
    EndOfPath endOfPath() const { return _endOfPath; }
    void SetEndOfPath(EndOfPath end) { _endOfPath = end; }

    // World-space queries at a position from 0 (start) to 1 (end).
    vec3 PointAt(float position) const;
    vec3 DirectionAt(float position) const;
    vec3 NormalAt(float position) const;
    float ClosestPosition(const vec3& worldPoint) const;
    vec3 ClosestPoint(const vec3& worldPoint) const { return PointAt(ClosestPosition(worldPoint)); }
    // In world units, with the object's scale.
    float length() const;

private:
    const SplinePath& Spline() const;

    std::vector<vec3> _controlPoints;
    bool _closed = false;
    EndOfPath _endOfPath = EndOfPath::Stop;
    PathNormals _normals = PathNormals::RotationMinimising;
    // The spline is built lazily from the settings (which templates may change).
    mutable SplinePath _spline;
    mutable std::vector<vec3> _builtFrom;
    mutable bool _builtClosed = false;
};

}  // namespace wb
