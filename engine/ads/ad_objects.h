#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"

namespace wb {

// What every ad object offers: load, the loaded state, destroy, and the
// load events. Handlers may run on the network's thread. An ad object that
// outlives its network does nothing.
class AdObject {
public:
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    virtual ~AdObject();

    void LoadAd(const AdRequest& request = {});
    bool IsLoaded() const { return _slot->state() == AdState::Loaded; }
    AdState state() const { return _slot->state(); }
    const std::string& unitId() const { return _slot->unitId(); }
    // Takes the ad off screen and drops its handlers; no handler runs after
    // this returns.
    void Destroy();

    void SetOnLoaded(std::function<void()> handler) {
        _slot->SetHandler(&AdHandlers::loaded, std::move(handler));
    }
    void SetOnFailedToLoad(std::function<void(const AdError&)> handler) {
        _slot->SetHandler(&AdHandlers::failedToLoad, std::move(handler));
    }

protected:
    AdObject(const std::shared_ptr<AdNetwork>& network, std::shared_ptr<AdSlot> slot);
    std::weak_ptr<AdNetwork> _network;
    std::shared_ptr<AdSlot> _slot;
};

// A strip at the top or bottom of the screen; on screen once loaded unless
// hidden.
class BannerView final : public AdObject {
public:
    BannerView(const std::shared_ptr<AdNetwork>& network, std::string unitId,
               AdSize size = AdSize::SmartBanner, AdPosition position = AdPosition::Bottom);

    void Show() { _slot->SetVisible(true); }
    void Hide() { _slot->SetVisible(false); }
    bool visible() const { return _slot->visible() && IsLoaded(); }
};

// A full-screen ad: shown once, then it must be loaded again.
class FullScreenAd : public AdObject {
public:
    // Without a loaded ad the failed-to-show event follows.
    void Show();

    void SetOnOpening(std::function<void()> handler) {
        _slot->SetHandler(&AdHandlers::opening, std::move(handler));
    }
    void SetOnFailedToShow(std::function<void(const AdError&)> handler) {
        _slot->SetHandler(&AdHandlers::failedToShow, std::move(handler));
    }
    void SetOnClosed(std::function<void()> handler) {
        _slot->SetHandler(&AdHandlers::closed, std::move(handler));
    }

protected:
    using AdObject::AdObject;
};

class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(const std::shared_ptr<AdNetwork>& network, std::string unitId);
};

// A video that pays the player when watched to the end: the earned event
// comes before closed; closing early gives closed alone.
class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(const std::shared_ptr<AdNetwork>& network, std::string unitId);

    void SetOnUserEarnedReward(std::function<void(const AdReward&)> handler) {
        _slot->SetHandler(&AdHandlers::earned, std::move(handler));
    }
};

}  // namespace wb
