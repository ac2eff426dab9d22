#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

// A drop target of a grab-and-drop job: objects with its id go in. It
// lights its highlight renderer (on that renderer's own material) while a
// matching object is carried over it. With a fixed position, dropped
// objects line up from the _fixedPosition marker towards _fixedDirection.
class PfObjectContainer final : public Component {
    WB_COMPONENT(PfObjectContainer)

    void Fields(FieldVisitor& v) override {
        v("_id", _id);
        v("_hitRadiusFromCenter", _hitRadiusFromCenter);
        v("_rendererHighlight", _rendererHighlight);
        v("_highlightColor", _highlightColor);
        v("_useFixedPosition", _useFixedPosition);
        v("_fixedPosition", _fixedPosition);
        v("_fixedDirection", _fixedDirection);
        v("_hideOnObjectDroped", _hideOnObjectDroped);
    }

    // The container's position without `hit`; else `hit`'s position, pulled
    // in to _hitRadiusFromCenter of the container's.
    vec3 GetHitPositionFrom(const Transform* hit) const;
    void ShowHighlightEffect(bool bShow);
    // The marker's world position when a fixed position is used and set, else zero.
    vec3 GetFixedPosition() const;
    // The unit vector between the two markers when both are set and apart, else zero.
    vec3 GetFixedDirection() const;

    std::int32_t ID() const { return _id; }
    void SetID(std::int32_t id) { _id = id; }
    bool UseFixedPosition() const { return _useFixedPosition; }
    bool HideOnObjectDroped() const { return _hideOnObjectDroped; }
    bool IsHighlight() const { return _isHighlight; }
    const Color& HighlightColor() const { return _highlightColor; }
    const Color& OriginalColor() const { return _originalColor; }
    MeshRenderer* RendererHighlight() const { return _rendererHighlight.get(); }

protected:
    void OnCreate() override;

private:
    std::int32_t _id = 1;
    float _hitRadiusFromCenter = 0.5f;
    Ref<MeshRenderer> _rendererHighlight;
    Color _highlightColor{1, 0, 0, 0.5f};
    bool _useFixedPosition = false;
    Ref<Transform> _fixedPosition;
    Ref<Transform> _fixedDirection;
    bool _hideOnObjectDroped = false;
    bool _isHighlight = false;
    Color _originalColor = Color::White();
};

}  // namespace wb
