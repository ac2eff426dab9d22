#pragma once

#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace wb {

// The root of a screen-space overlay interface. Everything below it is laid
// out in canvas units and drawn over the scene; canvases with a higher sort
// order draw on top of (and are hit before) those with a lower one.
//
// Scaling: the canvas is designed at its reference size (1440 x 2960) and
// scaled by one factor, so its aspect never distorts:
//   factor = 2^lerp(log2(screenW / refW), log2(screenH / refH), match)
// match 0 fits the width (the canvas gets taller or shorter than 2960 units
// to fill the screen), match 1 fits the height, values between blend the
// two on a log scale. The default is 0: the width always spans 1440 units.
// The canvas object's transform is placed at the screen centre with that
// factor as its scale, so world positions below it are screen pixels.
// A canvas below another canvas is laid out as an ordinary element.
class Canvas final : public Component {
    WB_COMPONENT(Canvas)

    static constexpr vec2 kReferenceResolution{1440, 2960};

    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(vec2 size) { _referenceResolution = size; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    // Pixels per canvas unit on a screen of the given size.
    float ScaleFactorFor(vec2 screenSize) const;
    // On the current screen (UiSystem::screenSize).
    float scaleFactor() const;
    // The canvas's size in canvas units on the current screen.
    vec2 size() const;
    // The canvas's own rectangle, in canvas units around its centre.
    UiRect rect() const;

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // The outermost canvas at or above this one.
    const Canvas& rootCanvas() const;
    Canvas& rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

    // Places the canvas object over the screen (centre, scale, no rotation).
    void PlaceOnScreen();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortOrder = 0;
    vec2 _referenceResolution = kReferenceResolution;
    float _matchWidthOrHeight = 0;
};

}  // namespace wb
