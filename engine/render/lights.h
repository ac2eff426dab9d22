#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace wb {

// Sunlight: parallel rays along the object's forward (+z) axis. The
// renderer uses the first active one it finds.
class DirectionalLight final : public Component {
    WB_COMPONENT(DirectionalLight)

    Color color = Color::White();
    float intensity = 1.0f;
    // How far the light wraps around the shaded side (0: plain Lambert,
    // 1: reaches the far side). Soft wrapping keeps plain-coloured boxes
    // readable on all faces.
    float wrap = 0.4f;

    void Fields(FieldVisitor& v) override {
        v("color", color);
        v("intensity", intensity);
        v("wrap", wrap);
    }
};

// Light from everywhere: a sky colour from above blending into a ground
// colour from below. The renderer uses the first active one, or its own
// defaults when the scene has none.
class AmbientLight final : public Component {
    WB_COMPONENT(AmbientLight)

    Color skyColor{0.52f, 0.56f, 0.62f, 1.0f};
    Color groundColor{0.30f, 0.27f, 0.25f, 1.0f};
    float intensity = 1.0f;

    void Fields(FieldVisitor& v) override {
        v("skyColor", skyColor);
        v("groundColor", groundColor);
        v("intensity", intensity);
    }
};

}  // namespace wb
