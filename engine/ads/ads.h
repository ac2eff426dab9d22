#pragma once

#include <memory>

#include "engine/ads/ad_network.h"
#include "engine/core/world.h"

namespace wb {

// The world's ad network: the ad objects are made from network(), and the
// network's clock follows the frames' real time (input stage).
class Ads final : public WorldService {
public:
    explicit Ads(std::shared_ptr<AdNetwork> network) : _network(std::move(network)) {}
    ~Ads() override {
        if (_network) _network->Shutdown();
    }

    const std::shared_ptr<AdNetwork>& network() const { return _network; }

    void OnInputStage(World& world) override {
        if (_network) _network->OnFrame(world.time().unscaledDeltaTime);
    }

private:
    std::shared_ptr<AdNetwork> _network;
};

}  // namespace wb
