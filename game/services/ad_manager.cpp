/*
 * Loads and shows a banner, an interstitial and a rewarded video, holding at most one ad of each.
 * Start-up requests all three; after that, closing, failing or showing an ad leads to the next
 * request. The two full-screen formats bind their network events through the dispatcher with a
 * generation number, so an event of an ad that has since been replaced is ignored. Each of these
 * two also has an elapsed counter that throttles its requests, and the video's result travels from
 * the reward event through a flag to the close event, which calls the waiting callback.
 */
#include "game/services/ad_manager.h"

#include <utility>

#include "engine/ads/ads.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/core/fields.h"
#include "game/frame/define.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace wb {

namespace {

// Our own made-up unit and device identifiers; the real ones belong in the
// host's template settings.
constexpr const char* kDefaultBannerUnitId = "wb-unit-banner-00000000000000000000001";
constexpr const char* kDefaultInterstitialUnitId = "wb-unit-interstitial-00000000000000002";
constexpr const char* kDefaultRewardUnitId = "wb-unit-rewarded-000000000000000000003";

// The choice is made at compile time; on a platform that is neither Android nor iOS the network is
// given an empty list.
std::vector<std::string> TestDevicesOfThisPlatform(const std::vector<std::string>& android,
                                                   const std::vector<std::string>& ios) {
#if defined(__ANDROID__)
    return android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return ios;
#else
    (void)android;
    (void)ios;
    return {};
#endif
}

// True only when all three formats are switched off; with one still on, the network has to be set
// up.
constexpr bool AllFormatsOff() {
    return Define::DebugIgnoreAdvertisementBanner && Define::DebugIgnoreAdvertisementInterstital &&
           Define::DebugIgnoreAdvertisementReward;
}

}  // namespace

ADManager::ADManager()
    : _bannerUnitId(kDefaultBannerUnitId),
      _interstitialUnitId(kDefaultInterstitialUnitId),
      _rewardUnitId(kDefaultRewardUnitId),
      _testDeviceIdsAndroid{"3f856b39db934ca3ce0d4a63a480a2b4", "c4b2721e3f6ea1366c11ed7e6b546d91"},
      _testDeviceIdsIos{"8d687ad54284a6465afc959128346583", "5a9dec58fdf3de02e77d39160efb3897"} {}

ADManager::~ADManager() = default;

void ADManager::Fields(FieldVisitor& v) {
    v("_interstitialUsePlayTime", _interstitialUsePlayTime, FieldRange::Duration());
    v("_interstitialMininumPlayTime", _interstitialMininumPlayTime, FieldRange::Duration());
    v("_bannerUnitId", _bannerUnitId);
    v("_interstitialUnitId", _interstitialUnitId);
    v("_rewardUnitId", _rewardUnitId);
    v("_testDeviceIdsAndroid", _testDeviceIdsAndroid);
    v("_testDeviceIdsIos", _testDeviceIdsIos);
}

// Looked up afresh on each call. The shared pointer keeps the network alive while the caller uses
// it, and is null both without the service and without a network in it.
std::shared_ptr<AdNetwork> ADManager::_Network() const {
    const Ads* ads = world().GetService<Ads>();
    return ads ? ads->network() : nullptr;
}

// A dispatcher that is being destroyed counts as missing, so no new handler is bound to it.
const MainThreadDispatcher* ADManager::_Dispatcher() const {
    const MainThreadDispatcher* dispatcher = gameObject().GetComponent<MainThreadDispatcher>();
    return dispatcher && !dispatcher->isDestroying() ? dispatcher : nullptr;
}

// The member pointer selects which format's counter guards the handler, and the counter's present
// value is stored with it. If a handler is bound at 3 and the ad is then replaced, the counter
// reads 4 and the event is dropped. Callers must check _Dispatcher() first, as its result is
// dereferenced here, and must raise the counter before binding, or the new ad's own events would
// count as outdated.
template <class F>
auto ADManager::_Bind(std::uint64_t ADManager::*generation, F handler) {
    // Copied on the network's thread: only the handle and plain values.
    return _Dispatcher()->Bind([self = Ref<ADManager>(this), generation, expected = this->*generation,
                                handler = std::move(handler)](const auto&... args) {
        ADManager* manager = self.get();
        if (!manager || manager->isDestroying() || manager->*generation != expected) return;
        handler(*manager, args...);
    });
}

// ---- start-up ---------------------------------------------------------------

void ADManager::Initialize() {
    // The status stays Shutdown here. Past this point it becomes Started even when no ad could be
    // requested, because InitializeAdvertizing reports nothing back.
    if (!_Dispatcher()) return;
    InitializeAdvertizing();
    _status = ManagerStatus::Started;
}

void ADManager::InitializeAdvertizing() {
    if (AllFormatsOff() || _bInitialized) return;
    const std::shared_ptr<AdNetwork> network = _Network();
    // Leaving before _bInitialized is set means a later call can try again once the network and
    // the dispatcher exist.
    if (!network || !_Dispatcher()) return;
    _testDeviceIds = TestDevicesOfThisPlatform(_testDeviceIdsAndroid, _testDeviceIdsIos);
    network->Initialize([] {});
    // Given before the first requests below, so those loads already run with the test devices
    // known.
    network->SetTestDeviceIds(_testDeviceIds);
    _RequestBannerAd();
    _RequestInterstitialAd();
    _RequestRewardVideoAd();
    _bInitialized = true;
}

void ADManager::OnUpdate() {
    // The running total since start, not the frame's time: after the first
    // 2 s every request passes, before that a second one in a row waits.
    const auto total = static_cast<float>(world().time().unscaledTime);
    _elapsedTimeAfterLastRewardAD += total;
    _elapsedTimeAfterLastInterstitalAD += total;
}

void ADManager::OnDestroy() {
    // Raising both counters makes events that are still queued for these ads fail the check in
    // _Bind.
    ++_interstitialGeneration;
    ++_rewardedGeneration;
    _bannerView.reset();
    _interstitialAd.reset();
    _rewardedVideo.reset();
    // A callback still waiting for a video result is released without being called.
    OnFullVideoAdsComplete = nullptr;
}

// ---- banner -----------------------------------------------------------------

void ADManager::_RequestBannerAd() {
    if (Define::DebugIgnoreAdvertisementBanner) return;
    const std::shared_ptr<AdNetwork> network = _Network();
    if (!network) return;
    // Dropped before the new view is built; the assignment alone would destroy the old banner only
    // after the new one had been constructed.
    _bannerView.reset();
    // A failed banner load is left alone: no handler.
    _bannerView =
        std::make_unique<BannerView>(network, _bannerUnitId, AdSize::SmartBanner, AdPosition::Bottom);
    _bannerView->LoadAd(AdRequest{});
}

void ADManager::ShowBanner(bool show) {
    if (Define::DebugIgnoreAdvertisementBanner) return;
    if (show) {
        if (_bannerView) {
            _bannerView->Show();
        } else {
            _RequestBannerAd();
        }
    } else if (_bannerView) {
        _bannerView->Hide();
        // The view is not kept for reuse, so the next ShowBanner(true) has to request a fresh
        // banner.
        _bannerView.reset();
    }
}

bool ADManager::IsBannerShown() const {
    return _bannerView && _bannerView->visible();
}

// ---- interstitial -----------------------------------------------------------

void ADManager::_DestroyInterstitial() {
    ++_interstitialGeneration;
    _interstitialAd.reset();
}

void ADManager::_RequestInterstitialAd() {
    if (Define::DebugIgnoreAdvertisementInterstital) return;
    // The counter starts at 1e8, so the first request passes. Each request sets it to 0, so a
    // second one before the next update is refused and the ad already held is left alone.
    if (_elapsedTimeAfterLastInterstitalAD <= kRequestThrottle) return;
    const std::shared_ptr<AdNetwork> network = _Network();
    if (!network || !_Dispatcher()) return;
    // Must come before the _Bind calls, since it raises the generation they record.
    _DestroyInterstitial();
    _interstitialAd = std::make_unique<InterstitialAd>(network, _interstitialUnitId);
    const auto generation = &ADManager::_interstitialGeneration;
    _interstitialAd->SetOnClosed(_Bind(generation, [](ADManager& m) { m._HandleOnInterstitialAdClosed(); }));
    _interstitialAd->SetOnFailedToLoad(
        _Bind(generation, [](ADManager& m, const AdError&) { m._HandleOnInterstitialFailedToLoad(); }));
    _interstitialAd->SetOnLoaded(_Bind(generation, [](ADManager& m) { m._HandleOnInterstitialAdLoaded(); }));
    // An interstitial that failed to show is used up; without this it would
    // be held, unshowable, for the rest of the run.
    _interstitialAd->SetOnFailedToShow(_Bind(generation, [](ADManager& m, const AdError&) {
        // Only a used ad is replaced. If showing failed in another state, for example before
        // loading had finished, the ad is kept.
        if (m._interstitialAd && m._interstitialAd->state() == AdState::Used)
            m._HandleOnInterstitialAdClosed();
    }));
    // Loading starts after all handlers are set, so no result can arrive without one.
    _interstitialAd->LoadAd(AdRequest{});
    _elapsedTimeAfterLastInterstitalAD = 0;
}

void ADManager::_HandleOnInterstitialAdClosed() {
    _DestroyInterstitial();
    _RequestInterstitialAd();
}

void ADManager::_HandleOnInterstitialFailedToLoad() {
    // The failed ad goes even if the throttle then refuses a new request; in that case none is
    // held until ShowInterstitialAdsIfPossible asks again.
    _DestroyInterstitial();
    _RequestInterstitialAd();
}

void ADManager::_HandleOnInterstitialAdLoaded() {
    // With no show pending, the loaded ad is simply kept for ShowInterstitialAdsIfPossible.
    if (_nPendingShowInterstitial.load() == 0 || !_interstitialAd) return;
    _interstitialAd->Show();
    _playTime.exchange(0);
    _nPendingShowInterstitial.exchange(0);
    // The next one is requested when this one closes; requesting it now
    // would take the ad off screen as it opens.
}

bool ADManager::IsInterstitialLoaded() const {
    return _interstitialAd && _interstitialAd->IsLoaded();
}

bool ADManager::ShowInterstitialAdsIfPossible() {
    // Reports true although nothing is shown, because false is kept for a refusal by the play-time
    // gate.
    if (Define::DebugIgnoreAdvertisementInterstital) return true;
    // With a minimum of 20, a play time of 19.5 is refused and 20 passes. A refusal leaves the
    // total untouched, so it goes on growing towards the minimum.
    if (_interstitialUsePlayTime && _playTime.load() < _interstitialMininumPlayTime) return false;
    if (_interstitialAd) {
        _interstitialAd->Show();
    } else {
        // Only a close or a failed load asks for the next one, so one that
        // failed while requests were throttled would leave none for the run.
        _RequestInterstitialAd();
    }
    // Restarts the count on both branches, so with the gate on the next call needs the full
    // minimum again.
    _playTime.exchange(0);
    return true;
}

void ADManager::IncrementPlayTime(float seconds) {
    _playTime.fetch_add(seconds);
}

// ---- rewarded video ---------------------------------------------------------

void ADManager::_RequestRewardVideoAd() {
    if (Define::DebugIgnoreAdvertisementReward) return;
    if (_elapsedTimeAfterLastRewardAD <= kRequestThrottle) return;
    const std::shared_ptr<AdNetwork> network = _Network();
    if (!network || !_Dispatcher()) return;
    // Raised before the handlers are bound, as for the interstitial: events of the old video
    // become outdated and the new ones record the new number.
    ++_rewardedGeneration;
    _rewardedVideo.reset();
    _rewardedVideo = std::make_unique<RewardedAd>(network, _rewardUnitId);
    const auto generation = &ADManager::_rewardedGeneration;
    _rewardedVideo->SetOnUserEarnedReward(
        _Bind(generation, [](ADManager& m, const AdReward&) { m._HandleRewardVideoUserEarnedReward(); }));
    // A failed load is left alone: the next ShowFullVideoAds asks again.
    _rewardedVideo->SetOnFailedToShow(
        _Bind(generation, [](ADManager& m, const AdError&) { m._HandleRewardVideoAdFailedToShow(); }));
    _rewardedVideo->SetOnClosed(_Bind(generation, [](ADManager& m) { m._HandleRewardVideoAdClosed(); }));
    _rewardedVideo->LoadAd(AdRequest{});
    _elapsedTimeAfterLastRewardAD = 0;
}

bool ADManager::IsRewardVideoLoaded() const {
    return _rewardedVideo && _rewardedVideo->IsLoaded();
}

void ADManager::ShowFullVideoAds(std::function<void(bool)> onComplete, std::function<void()> onNotLoaded) {
    if (Define::DebugIgnoreAdvertisementReward) {
        if (onComplete) onComplete(false);
        return;
    }
    OnFullVideoAdsComplete = std::move(onComplete);
    if (_rewardedVideo && _rewardedVideo->IsLoaded()) {
        // Cleared before showing, so a reward earned in an earlier video cannot count for this
        // one.
        _bFullVideoComplete.exchange(_FALSE);
        _rewardedVideo->Show();
    } else {
        _RequestRewardVideoAd();
        if (onNotLoaded) onNotLoaded();
    }
}

void ADManager::_HandleRewardVideoUserEarnedReward() {
    // Only noted here. The callback hears of it when the video closes, so a close without this
    // event reports false.
    _bFullVideoComplete.exchange(_TRUE);
}

void ADManager::_HandleRewardVideoAdClosed() {
    // Read now and passed by value, so clearing the flag for a later video cannot change this
    // result.
    const bool completed = _bFullVideoComplete.load() == _TRUE;
    StartSequence(_CompleteFullVideo(completed));
}

void ADManager::_HandleRewardVideoAdFailedToShow() {
    // The screen waiting on the video must hear that nothing was earned.
    StartSequence(_CompleteFullVideo(false));
}

Sequence ADManager::_CompleteFullVideo(bool completed) {
    // Requests the next video before the callback runs. One that is still loaded, as may be after
    // a failed show, is kept.
    if (_rewardedVideo && !_rewardedVideo->IsLoaded()) _RequestRewardVideoAd();
    // Taken before the call, so a callback that asks for the next video keeps its own.
    if (std::function<void(bool)> callback = std::exchange(OnFullVideoAdsComplete, nullptr))
        callback(completed);
    // This await makes the function a coroutine, which its Sequence return type needs; the
    // sequence ends a frame after the callback.
    co_await NextFrame{};
}

}  // namespace wb
