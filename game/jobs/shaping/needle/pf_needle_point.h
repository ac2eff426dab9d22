#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

// A point the needle is tapped through; the next one to tap pulses red.
class PfNeedlePoint final : public Component {
    WB_COMPONENT(PfNeedlePoint)

    void Fields(FieldVisitor& v) override {
        v("_renderer", _renderer);
        v("_colorOriginal", _colorOriginal);
        v("_colorHighlightFrom", _colorHighlightFrom);
        v("_colorHighlightTo", _colorHighlightTo);
        v("_acceptTouch", _acceptTouch);
    }

    vec3 GetNeedPointPosition() const { return transform().position(); }
    // A red pulse fading in and out, until stopped; nothing without a renderer.
    void ShowHighlightEffect();
    // Back to the resting grey at once.
    void StopHighlightEffect();
    bool IsHighlighted() const { return _highlighted; }

    bool AcceptTouch() const { return _acceptTouch; }
    void SetAcceptTouch(bool accept) { _acceptTouch = accept; }

private:
    Ref<MeshRenderer> _renderer;
    Color _colorOriginal{0.2f, 0.2f, 0.2f, 1};
    Color _colorHighlightFrom{1, 0, 0, 0.5f};
    Color _colorHighlightTo{1, 0, 0, 0};
    bool _acceptTouch = true;
    bool _highlighted = false;
};

}  // namespace wb
