#pragma once

#include "engine/core/component.h"
#include "game/ui/shape_raster.h"

namespace wb {

// Gives the Image on the same object a drawn shape (a rounded panel, a ring,
// the hint hand...) when it is created. Rounded rectangles are drawn at the
// element's aspect, so their corners stay round; the radius is in canvas
// units.
class UIShapeSprite final : public Component {
    WB_COMPONENT(UIShapeSprite)

    void Fields(FieldVisitor& v) override {
        v("_shape", _shape);
        v("_cornerRadius", _cornerRadius);
        v("_thickness", _thickness);
        v("_outline", _outline);
        v("_resolution", _resolution, FieldRange::Count());
    }

    UiShape shape() const { return _shape; }
    // Draws the shape again (after a change of the element's size).
    void Apply();

protected:
    void OnCreate() override { Apply(); }

private:
    UiShape _shape = UiShape::RoundedRect;
    float _cornerRadius = 24;
    float _thickness = 0.2f;
    float _outline = 0.035f;
    int _resolution = 128;
};

// Gives the particle system (or else the sprite or mesh renderer) on the same
// object a picture drawn with a shape: sparkles, stars, a skull.
class EffectShapeTexture final : public Component {
    WB_COMPONENT(EffectShapeTexture)

    void Fields(FieldVisitor& v) override {
        v("_shape", _shape);
        v("_resolution", _resolution, FieldRange::Count());
    }

protected:
    void OnCreate() override;

private:
    UiShape _shape = UiShape::Sparkle;
    int _resolution = 64;
};

}  // namespace wb
