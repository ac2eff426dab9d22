#pragma once

#include "engine/core/math.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

// Drags its own object in the world's x-y plane with the finger, 0.002 world
// units a pixel from where the press found it: a carving tool that templates
// may carry. Touches over the interface are the base's to ignore.
class InputHandlerCarvingTool final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerCarvingTool)

    static constexpr float kUnitsPerPixel = 0.002f;

protected:
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;

private:
    vec2 _Pointer() const;

    vec3 _initialPosInScreen{0.0f};
    vec3 _initialPosInWorld{0.0f};
};

}  // namespace wb
