#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace wb {

// A strip through a list of points that always faces the camera. Width is
// in world units and blends from the start to the end of the line, and so
// does the colour (times the material's colour when there is one).
class LineRenderer final : public Component {
    WB_COMPONENT(LineRenderer)

    void Fields(FieldVisitor& v) override {
        v("positions", _positions);
        v("useWorldSpace", _useWorldSpace);
        v("loop", _loop);
        v("startWidth", _startWidth);
        v("endWidth", _endWidth);
        v("startColor", _startColor);
        v("endColor", _endColor);
        v("material", _material);
    }

    // ---- points ----
    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with copies of the last point (or the origin) or drops the last ones.
    void SetPositionCount(int count);
    // Out of range: ignored (set) or the origin (get).
    void SetPosition(int index, const vec3& position);
    vec3 GetPosition(int index) const;
    void SetPositions(std::vector<vec3> positions) { _positions = std::move(positions); }
    const std::vector<vec3>& positions() const { return _positions; }
    // Points in world space, or in the object's local space.
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    // Joins the last point back to the first.
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // ---- look ----
    float startWidth() const { return _startWidth; }
    float endWidth() const { return _endWidth; }
    void SetWidth(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    void SetWidth(float width) { SetWidth(width, width); }
    const Color& startColor() const { return _startColor; }
    const Color& endColor() const { return _endColor; }
    void SetColors(const Color& start, const Color& end) {
        _startColor = start;
        _endColor = end;
    }
    void SetColor(const Color& color) { SetColors(color, color); }
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // The points in world space.
    std::vector<vec3> WorldPositions() const;

private:
    std::vector<vec3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 0.05f;
    float _endWidth = 0.05f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    std::shared_ptr<Material> _material;
};

}  // namespace wb
