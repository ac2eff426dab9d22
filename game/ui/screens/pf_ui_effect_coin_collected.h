#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frame/object_pool.h"
#include "game/ui/ui_placement.h"

namespace wb {

// The pooled coin fly-in: the coin images below the image root pop up one
// after another in a shuffled order and fly to a destination (the balance's
// icon), while "+ N" rises above; then the effect goes back to the pool.
class PfUIEffectCoinCollected final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIEffectCoinCollected)

    static constexpr float kTextRise = 300;
    static constexpr float kTextDuration = 1.7f;
    static constexpr float kScaleDuration = 0.2f;
    static constexpr float kMoveDelay = 0.2f;
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kHideDelay = 0.1f;
    static constexpr float kNextImageDelay = 0.02f;
    static constexpr float kTailDelay = 0.7f;
    static constexpr int kShuffleSwaps = 5;

    void Fields(FieldVisitor& v) override {
        v("_imageRoot", _imageRoot);
        v("_textCoin", _textCoin);
    }

    // Runs the fly-in to the world point (without one the coins rise 300
    // units) and returns the run; a run asked for while one is showing ends
    // at once (the returned handle is not running).
    SequenceHandle ShowEffect(std::optional<vec3> destination, bool bShowText, std::int32_t amount);
    bool isShowing() const { return _bShowing; }
    std::size_t imageCount() const { return _allImages.size(); }

    void ObjectPopuped() override;
    void ObjectReturned() override;
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;

private:
    Sequence _CoroutineShow(std::optional<vec3> destination, bool bShowText, std::int32_t amount);
    Sequence _CoroutineShowInner(std::optional<vec3> destination, bool bShowText, std::int32_t amount);
    void _FlyImage(std::size_t index, std::optional<vec3> destination);
    void _HideAll();

    Ref<Transform> _imageRoot;
    Ref<Text> _textCoin;
    bool _bShowing = false;
    std::vector<Ref<Image>> _allImages;
    // Rest positions, local to the effect's root, so a reused effect under
    // another parent still starts where its template put the coins.
    std::vector<vec3> _originalPosition;
    vec3 _origianlPositionOfTextCoin{0, 0, 0};
    TemplatePlacement _placement;
};

}  // namespace wb
