#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace wb {

class Canvas;

// Placement of an interface element inside its parent's rectangle.
//
// The anchors are normalised points of the parent's rectangle; the element's
// size is the distance between them plus sizeDelta, and its pivot sits at
// anchoredPosition from the pivot-weighted point between the anchors. All in
// canvas units. The object's Transform follows: its local position is the
// pivot relative to the parent's pivot, so below a canvas, world positions
// are screen pixels. Moving the Transform directly (tweens, SetPosition)
// moves the anchored position by the same amount.
//
// Works on objects below a Canvas; a parent without a RectTransform counts
// as an empty rectangle at its origin.
class RectTransform final : public Component {
    WB_COMPONENT(RectTransform)

    enum class Axis { Horizontal, Vertical };

    vec2 anchorMin() const { return _anchorMin; }
    vec2 anchorMax() const { return _anchorMax; }
    vec2 pivot() const { return _pivot; }
    vec2 sizeDelta() const { return _sizeDelta; }
    // Includes any move of the Transform since the last layout.
    vec2 anchoredPosition() const;

    void SetAnchorMin(vec2 v);
    void SetAnchorMax(vec2 v);
    void SetAnchors(vec2 min, vec2 max);
    void SetPivot(vec2 v);
    void SetSizeDelta(vec2 v);
    void SetAnchoredPosition(vec2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(vec2 size);

    // The element's rectangle in its own units, relative to its pivot.
    UiRect rect() const;
    vec2 size() const { return rect().size(); }
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<vec2, 4> screenCorners() const;
    // The screen-pixel bounds of the corners.
    UiRect screenRect() const;
    bool ContainsScreenPoint(vec2 screenPoint) const;
    // A screen point in the element's own units (relative to its pivot).
    vec2 ScreenToLocal(vec2 screenPoint) const;

    // The canvas this element is laid out in, or nullptr.
    Canvas* canvas() const;

    // ---- used by the layout pass ----
    // The element's local rectangle and the local position of its pivot for
    // a given parent rectangle.
    struct Placement {
        UiRect rect;
        vec2 localPosition;
    };
    Placement PlaceIn(const UiRect& parentRect) const;
    // Takes in any move of the Transform, then writes the pivot position for
    // the parent rectangle into the Transform. Returns the local rectangle.
    UiRect ApplyLayout(const UiRect& parentRect);

    void Fields(FieldVisitor& v) override;

protected:
    // Places the Transform from the settings as soon as the element exists,
    // so moves made to it from then on count as moves.
    void OnCreate() override;

private:
    void AbsorbTransformMove();
    void Reapply();

    vec2 _anchorMin{0.5f, 0.5f};
    vec2 _anchorMax{0.5f, 0.5f};
    vec2 _pivot{0.5f, 0.5f};
    vec2 _anchoredPosition{0, 0};
    vec2 _sizeDelta{100, 100};

    // The local position last written, to tell moves made by others.
    vec2 _writtenLocal{0, 0};
    bool _placed = false;
};

// The local rectangle of any interface node: a RectTransform's rect, a root
// canvas's rect, or an empty one.
UiRect LocalRectOf(const GameObject& object);
// The rectangle a node is laid out in: its parent's local rectangle.
UiRect ParentRectOf(const GameObject& object);
// Local to screen pixels for a node below a root canvas, computed from the
// layout rules (not from possibly stale Transforms); the Transform's own
// world matrix for other nodes.
mat4 ScreenMatrixOf(const GameObject& object);

}  // namespace wb
