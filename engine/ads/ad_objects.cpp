/*
 * Turns calls on the ad objects into calls on the network. The slot is asked first whether a load
 * or show may begin, and the ticket it gives goes along with the slot to the network, which
 * reports back through the slot's handlers.
 */
#include "engine/ads/ad_objects.h"

namespace wb {

AdObject::AdObject(const std::shared_ptr<AdNetwork>& network, std::shared_ptr<AdSlot> slot)
    : _network(network), _slot(std::move(slot)) {}

AdObject::~AdObject() {
    Destroy();
}

void AdObject::LoadAd(const AdRequest&) {
    auto network = _network.lock();
    if (!network) return;
    if (const std::uint64_t ticket = _slot->BeginLoad()) network->Load(_slot, ticket);
}

void AdObject::Destroy() {
    if (_slot->state() == AdState::Destroyed) return;
    // The slot goes first: once its handlers are silenced, the network can drop the ad without an
    // event slipping out.
    _slot->Destroy();
    if (auto network = _network.lock()) network->Forget(_slot);
}

BannerView::BannerView(const std::shared_ptr<AdNetwork>& network, std::string unitId, AdSize size,
                       AdPosition position)
    : AdObject(network, std::make_shared<AdSlot>(AdFormat::Banner, std::move(unitId), size, position)) {}

void FullScreenAd::Show() {
    auto network = _network.lock();
    if (!network) return;
    AdError refusal;
    if (const std::uint64_t ticket = _slot->BeginShow(refusal)) {
        network->Show(_slot, ticket);
    } else {
        // Refusals also go through the network, so the handler is not called from inside Show.
        network->RefuseShow(_slot, std::move(refusal));
    }
}

InterstitialAd::InterstitialAd(const std::shared_ptr<AdNetwork>& network, std::string unitId)
    : FullScreenAd(network, std::make_shared<AdSlot>(AdFormat::Interstitial, std::move(unitId))) {}

RewardedAd::RewardedAd(const std::shared_ptr<AdNetwork>& network, std::string unitId)
    : FullScreenAd(network, std::make_shared<AdSlot>(AdFormat::Rewarded, std::move(unitId))) {}

}  // namespace wb
