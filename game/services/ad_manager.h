#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_objects.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/frame/game_manager.h"

namespace wb {

class AdNetwork;
class MainThreadDispatcher;

// The game's ad service on the manager host: one banner at the bottom, one
// interstitial and one rewarded video, each loaded ahead from the world's
// ad network (the Ads service). Network events may come from another
// thread; they are posted through the MainThreadDispatcher on the same
// object and handled on the main thread, and the values they touch are
// written with atomic exchanges.
//
// Without a world Ads service (or with one that has no network) the service
// still starts, but nothing is ever loaded: ShowBanner does nothing,
// ShowFullVideoAds answers onNotLoaded, ShowInterstitialAdsIfPossible keeps
// its play-time gate and shows nothing.
class ADManager final : public Component, public IGameManager {
    WB_COMPONENT(ADManager)

    ADManager();
    ~ADManager() override;

    void Fields(FieldVisitor& v) override;

    ManagerStatus status() const override { return _status; }
    // Needs the dispatcher on its object; without it the service never starts.
    void Initialize() override;
    // Sets up the network and requests the banner, the interstitial and the
    // video, once; later calls do nothing.
    void InitializeAdvertizing();

    // true: show the banner, or request one when none is held; false: hide
    // and drop it.
    void ShowBanner(bool show);
    // onComplete(true) when the reward was earned, (false) when the video
    // closed early, failed to show or videos are off; onNotLoaded at once
    // when no video has loaded (a new one is requested). Both on the main
    // thread; onComplete at most once per shown video.
    void ShowFullVideoAds(std::function<void(bool)> onComplete, std::function<void()> onNotLoaded);
    // Shows the held interstitial (one that has not loaded yet is left to
    // load); with none held, requests one for next time. False only when
    // the play-time gate refused.
    bool ShowInterstitialAdsIfPossible();
    void IncrementPlayTime(float seconds);
    // Shows the interstitial as soon as one has loaded.
    void ShowInterstitialWhenLoaded() { _nPendingShowInterstitial.exchange(1); }

    // ---- state, for the screens and tests ----
    bool initialized() const { return _bInitialized; }
    bool IsRewardVideoLoaded() const;
    bool IsInterstitialLoaded() const;
    bool IsBannerShown() const;
    float playTime() const { return _playTime.load(); }
    bool interstitialUsePlayTime() const { return _interstitialUsePlayTime; }
    void SetInterstitialUsePlayTime(bool use) { _interstitialUsePlayTime = use; }
    float interstitialMininumPlayTime() const { return _interstitialMininumPlayTime; }
    bool pendingShowInterstitial() const { return _nPendingShowInterstitial.load() != 0; }
    // The current ad of each format; nullptr when none is held.
    const BannerView* bannerView() const { return _bannerView.get(); }
    const InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
    const RewardedAd* rewardedVideo() const { return _rewardedVideo.get(); }
    const std::string& bannerUnitId() const { return _bannerUnitId; }
    const std::string& interstitialUnitId() const { return _interstitialUnitId; }
    const std::string& rewardUnitId() const { return _rewardUnitId; }
    // What the network was given as test devices on this platform.
    const std::vector<std::string>& testDeviceIds() const { return _testDeviceIds; }

    static constexpr std::int32_t _FALSE = 0;
    static constexpr std::int32_t _TRUE = 1;
    // Requests of a format are refused while its counter is at most this.
    static constexpr float kRequestThrottle = 2;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AdNetwork> _Network() const;
    const MainThreadDispatcher* _Dispatcher() const;
    // Wraps a handler of the current ad of one format: it runs on the main
    // thread, and only while this service lives and that ad is still the
    // current one (events of a replaced ad are dropped).
    template <class F>
    auto _Bind(std::uint64_t ADManager::*generation, F handler);

    void _RequestBannerAd();
    void _RequestInterstitialAd();
    void _RequestRewardVideoAd();

    void _HandleOnInterstitialAdClosed();
    void _HandleOnInterstitialFailedToLoad();
    void _HandleOnInterstitialAdLoaded();
    void _HandleRewardVideoUserEarnedReward();
    void _HandleRewardVideoAdClosed();
    void _HandleRewardVideoAdFailedToShow();
    void _DestroyInterstitial();
    // Hands the result of the current video to OnFullVideoAdsComplete.
    Sequence _CompleteFullVideo(bool completed);

    ManagerStatus _status = ManagerStatus::Shutdown;
    bool _bInitialized = false;
    bool _interstitialUsePlayTime = false;
    float _interstitialMininumPlayTime = 20;
    std::string _bannerUnitId;
    std::string _interstitialUnitId;
    std::string _rewardUnitId;
    std::vector<std::string> _testDeviceIdsAndroid;
    std::vector<std::string> _testDeviceIdsIos;
    std::vector<std::string> _testDeviceIds;

    std::atomic<std::int32_t> _bFullVideoComplete{_FALSE};
    std::atomic<float> _playTime{0};
    std::atomic<std::int32_t> _nPendingShowInterstitial{0};
    float _elapsedTimeAfterLastRewardAD = 1e8f;
    float _elapsedTimeAfterLastInterstitalAD = 1e8f;

    std::unique_ptr<BannerView> _bannerView;
    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::unique_ptr<RewardedAd> _rewardedVideo;
    // Bumped whenever the ad of that format is replaced or dropped.
    std::uint64_t _interstitialGeneration = 0;
    std::uint64_t _rewardedGeneration = 0;
    std::function<void(bool)> OnFullVideoAdsComplete;
};

}  // namespace wb
