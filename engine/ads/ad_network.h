#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_slot.h"
#include "engine/ads/ad_types.h"

namespace wb {

// The ad network SDK behind the ad objects (BannerView, InterstitialAd,
// RewardedAd). Its events may arrive on a thread of its own: hand them to
// the main thread with a MainThreadDispatcher before touching the game.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the SDK; onComplete may run on the network's thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Devices that get test ads.
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;

    // Ends the network's own threads; events stop. Called by its owner on
    // the main thread before letting go of it.
    virtual void Shutdown() {}
    // Once a frame on the main thread, with the frame's real seconds.
    virtual void OnFrame(double realSeconds) {}
    // What the player sees, for networks the game draws itself.
    virtual AdPresentation presentation() const { return {}; }
    // The close button of the full-screen ad; false when it is not enabled.
    virtual bool PressClose() { return false; }

    // ---- the ad objects' side; the game calls the ad objects instead ----
    virtual void Load(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) = 0;
    virtual void Show(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) = 0;
    // Reports, from the network's thread, that the ad cannot be shown.
    virtual void RefuseShow(const std::shared_ptr<AdSlot>& slot, AdError error) = 0;
    // The ad was destroyed: take it off screen and forget it, quietly.
    virtual void Forget(const std::shared_ptr<AdSlot>& slot) = 0;
};

}  // namespace wb
