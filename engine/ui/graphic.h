#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

class GlyphAtlas;
class Texture;
class UiMesh;
struct UiRect;

// Something drawn on a canvas: a colour, and whether it takes part in the
// interface hit test. Images and texts derive from it.
class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // Only the alpha of the colour.
    void SetAlpha(float alpha) { _color.a = alpha; }

    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // A multiplier buttons and sliders use for their colour transitions;
    // kept apart from color() so the game's own colour stays as it set it.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    // Appends the element's geometry in its own units (relative to its
    // pivot); the caller maps it to the screen. `rect` is the element's
    // rectangle and `pixelsPerUnit` the canvas scale.
    virtual void BuildMesh(UiMesh& mesh, const UiRect& rect, float pixelsPerUnit, GlyphAtlas& atlas) = 0;

    void Fields(FieldVisitor& v) override;

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;

private:
    Color _tint = Color::White();
};

}  // namespace wb
