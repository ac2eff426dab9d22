#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/frame/game_manager.h"

namespace wb {

class BannerView;
class InterstitialAd;
class RewardedAd;
class AdNetwork;

// The game's ad service on the manager host: one banner at the bottom, one
// interstitial and one rewarded video, each loaded ahead from the world's
// ad network (the Ads service). Network events may come from another
// thread; they are posted through the MainThreadDispatcher on the same
// object and handled on the main thread, and the values they touch are
// written with atomic exchanges.
class ADManager final : public Component, public IGameManager {
    WB_COMPONENT(ADManager)

    ADManager();
    ~ADManager() override;

    void Fields(FieldVisitor& v) override;

    ManagerStatus status() const override { return _status; }
    // Needs the dispatcher on its object; without it the service never starts.
    void Initialize() override;
    void InitializeAdvertizing();

    void ShowBanner(bool show);
    // onComplete(true) when the reward was earned, (false) when the video
    // closed early, failed to show or videos are off; onNotLoaded at once
    // when no video has loaded (a new one is requested). Both on the main thread.
    void ShowFullVideoAds(std::function<void(bool)> onComplete, std::function<void()> onNotLoaded);
    // False only when the play-time gate refused.
    bool ShowInterstitialAdsIfPossible();
    void IncrementPlayTime(float seconds);

    // ---- state, for the screens and tests ----
    bool initialized() const { return _bInitialized; }
    bool IsRewardVideoLoaded() const;
    bool IsInterstitialLoaded() const;
    bool IsBannerShown() const;
    float playTime() const { return _playTime.load(); }
    bool interstitialUsePlayTime() const { return _interstitialUsePlayTime; }
    void SetInterstitialUsePlayTime(bool use) { _interstitialUsePlayTime = use; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Implementation details belong to the .cpp; see there.
    struct Impl;
    std::unique_ptr<Impl> _impl;

    ManagerStatus _status = ManagerStatus::Shutdown;
    bool _bInitialized = false;
    bool _interstitialUsePlayTime = false;
    float _interstitialMininumPlayTime = 20;
    std::atomic<float> _playTime{0};
};

}  // namespace wb
