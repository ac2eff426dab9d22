/*
 * Drives a pooled progress bar that can be shown, faded out, filled and finished with an effect.
 * Showing and hiding both cancel the pending sequence first, so the latest call decides whether
 * the pivot is active. Fades run on the single images, while a separate timer switches the pivot
 * off. Returning to the pool resets the slider, visibility and colours, which leaves only the
 * placement to restore on the way out.
 */
#include "game/ui/pf_ui_progress_complete.h"

#include <algorithm>

#include "engine/tween/tween_system.h"
#include "game/ui/pf_effect_progress_complete.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfUIProgressComplete::OnCreate() {
    _placement.Capture(gameObject());
    if (const auto* rect = gameObject().GetComponent<RectTransform>()) _offsetPosition = rect->size() * 0.5f;
    // Filled in step with _imageForFadeout, with white for an empty slot, so that both lists share
    // their indices.
    _colorOriginal.clear();
    for (const auto& image : _imageForFadeout)
        _colorOriginal.push_back(image ? image->color() : Color::White());
}

void PfUIProgressComplete::_KillFades() {
    auto* tweens = world().GetService<TweenSystem>();
    if (!tweens) return;
    for (const auto& image : _imageForFadeout)
        if (image) tweens->Kill(*image);
}

void PfUIProgressComplete::ShowProgressComplete() {
    // A delayed hide still waiting would otherwise switch the pivot off again after this call.
    StopAllSequences();
    if (GameObject* pivot = _pivot.get()) pivot->SetActive(true);
    // Fades must end before the colours are written, or they would go on lowering the alpha.
    _KillFades();
    for (std::size_t i = 0; i < _imageForFadeout.size() && i < _colorOriginal.size(); ++i)
        if (Image* image = _imageForFadeout[i].get()) image->SetColor(_colorOriginal[i]);
}

void PfUIProgressComplete::HideProgressComplete(float fadeoutTime) {
    GameObject* pivot = _pivot.get();
    if (!pivot) return;
    StopAllSequences();
    if (fadeoutTime <= 0) {
        pivot->SetActive(false);
        return;
    }
    if (auto* tweens = world().GetService<TweenSystem>()) {
        _KillFades();
        for (std::size_t i = 0; i < _imageForFadeout.size() && i < _colorOriginal.size(); ++i) {
            Image* image = _imageForFadeout[i].get();
            if (!image) continue;
            // Only the alpha goes to zero. The fade starts from the image's present colour, which
            // the getter below supplies.
            Color clear = _colorOriginal[i];
            clear.a = 0;
            Ref<Image> ref(image);
            tweens->DoColor(
                ref, [ref] { return ref ? ref->color() : Color::Clear(); },
                [ref](Color c) {
                    if (ref) ref->SetColor(c);
                },
                clear, fadeoutTime);
        }
    }
    // Started even without the tween service: the bar then stays at full colour for fadeoutTime
    // and vanishes at once.
    StartSequence(_CoroutineDelayHide(fadeoutTime));
}

Sequence PfUIProgressComplete::_CoroutineDelayHide(float delay) {
    co_await WaitSeconds{delay};
    if (GameObject* pivot = _pivot.get()) pivot->SetActive(false);
}

void PfUIProgressComplete::SetProgressPosition(float progress) {
    // Values outside the range are held at its ends, so 1.3 shows a full bar, and the slider's
    // listeners aren't told.
    if (Slider* slider = _slider.get()) slider->SetValueWithoutNotify(std::clamp(progress, 0.0f, 1.0f));
}

void PfUIProgressComplete::DestroyProgressComplete(bool bShowCompleteEffect) {
    _ShowEffectAndDestroy(bShowCompleteEffect);
}

void PfUIProgressComplete::_ShowEffectAndDestroy(bool bShowCompleteEffect) {
    // The effect takes its screen point from this object, so it has to be placed before the object
    // goes back to the pool.
    if (bShowCompleteEffect) _ShowEffect();
    ReturnToGamePool(PrefabKind::PfUIProgressComplete, *this);
}

void PfUIProgressComplete::_ShowEffect() {
    ObjectPoolManager* pool = GameObjectPool();
    if (!pool) return;
    auto* effect = pool->PopupEffectProgressComplete<PfEffectProgressComplete>(nullptr);
    if (!effect) return;
    GameObject* pivot = _pivot.get();
    // The pivot's place is preferred; the root stands in when there is no pivot.
    const vec2 screen = pivot ? ScreenPointOf(*pivot) : ScreenPointOf(gameObject());
    effect->SetPositionInScreen(screen);
    effect->ShowEffect();
}

void PfUIProgressComplete::ObjectPopuped() {
    _placement.Restore(gameObject());
}

void PfUIProgressComplete::ObjectReturned() {
    if (Slider* slider = _slider.get()) slider->SetValueWithoutNotify(0);
    // Also cancels a running fade and its timer, so neither can hide the bar during its next use.
    ShowProgressComplete();
}

}  // namespace wb
