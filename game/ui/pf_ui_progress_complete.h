#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/frame/object_pool.h"
#include "game/ui/ui_placement.h"

namespace wb {

// The bar that follows a held gesture (saw, glue, transform by drag). It
// stays where its template puts it; it fades out when hidden and may close
// with a burst at its place.
class PfUIProgressComplete final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIProgressComplete)

    void Fields(FieldVisitor& v) override {
        v("_pivot", _pivot);
        v("_slider", _slider);
        v("_imageForFadeout", _imageForFadeout);
        v("_pivotRectTransform", _pivotRectTransform);
    }

    // Shows the bar at full colour at once, ending any fade.
    void ShowProgressComplete();
    // Hides it at once for a time of 0 or less, else fades the images out
    // over the time and then hides it.
    void HideProgressComplete(float fadeoutTime);
    // The bar shows the progress, clamped to 0..1.
    void SetProgressPosition(float progress);
    // The bar stays where its template puts it.
    void SetPosition(vec2 posInScreen) {}
    // Shows the completion burst at the bar when asked, then goes back to the
    // pool, all in this frame.
    void DestroyProgressComplete(bool bShowCompleteEffect);

    void ObjectPopuped() override;
    void ObjectReturned() override;
    bool IsObjectUsing() override { return false; }

    float progress() const { return _slider ? _slider->value() : 0.0f; }
    bool isShown() const { return _pivot && _pivot->activeSelf(); }
    const vec2& offsetPosition() const { return _offsetPosition; }

protected:
    void OnCreate() override;

private:
    void _ShowEffectAndDestroy(bool bShowCompleteEffect);
    void _ShowEffect();
    Sequence _CoroutineDelayHide(float delay);
    void _KillFades();

    Ref<GameObject> _pivot;
    Ref<Slider> _slider;
    std::vector<Ref<Image>> _imageForFadeout;
    Ref<RectTransform> _pivotRectTransform;
    vec2 _offsetPosition{0, 0};
    std::vector<Color> _colorOriginal;
    TemplatePlacement _placement;
};

}  // namespace wb
