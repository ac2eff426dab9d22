#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frame/object_pool.h"

namespace wb {

// The reward panel, a pooled widget made anew at every hand-out (pool kind
// PfUIGameResultReward). It offers the game state's CurrentRewardCoins:
// collect pays them into the saved balance, empties the gift meter, lets the
// coin images fly up and closes; no thanks closes 0.2 s later. Both buttons
// are unusable after the first press. With _receiveTapToContinue a tap
// anywhere closes it too. Closing, only while shown, tells OnUIClosed and
// gives the panel back to the pool.
//
// No step of the game flow opens it yet: the gift meter it empties is filled
// by nothing.
class PfUIGameResultReward final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIGameResultReward)

    static constexpr float kFlyDuration = 0.7f;
    static constexpr float kFlyRise = 300;
    static constexpr float kNoThanksDelay = 0.2f;

    void Fields(FieldVisitor& v) override {
        v("_btnCollect", _btnCollect);
        v("_btnNoThanks", _btnNoThanks);
        v("_txtRewardCoins", _txtRewardCoins);
        v("_imageRoot", _imageRoot);
        v("_receiveTapToContinue", _receiveTapToContinue);
    }

    // Called once when the panel closes while shown.
    std::function<void()> OnUIClosed;

    // Shows the panel with the game state's reward.
    void Show();
    void Close();
    bool isShowing() const { return _bShowing; }
    bool receiveTapToContinue() const { return _receiveTapToContinue; }
    void SetReceiveTapToContinue(bool receive) { _receiveTapToContinue = receive; }

    void _OnButtonCollect();
    void _OnButtonNoThanks();

    void ObjectPopuped() override {}
    void ObjectReturned() override {}
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool _BeginLeave();
    Sequence _CoroutineCollect();

    Ref<Button> _btnCollect;
    Ref<Button> _btnNoThanks;
    Ref<Text> _txtRewardCoins;
    Ref<Transform> _imageRoot;
    bool _receiveTapToContinue = false;

    bool _bShowing = false;
    bool _bLeaving = false;
    std::vector<Ref<Image>> _allImages;
    std::vector<vec3> _originalPosition;  // local to each image's parent
};

}  // namespace wb
