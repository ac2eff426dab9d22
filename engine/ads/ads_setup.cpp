/*
 * Builds the simulated network with the options for the run and hands it to the world inside an
 * Ads service.
 */
#include "engine/ads/ads_setup.h"

#include "engine/ads/simulated_ad_network.h"

namespace wb {

Ads& InstallSimulatedAds(World& world, bool headless, bool adsFail) {
    auto network = std::make_shared<SimulatedAdNetwork>(SimulatedAdOptions::ForRun(headless, adsFail));
    return world.AddService<Ads>(std::move(network));
}

}  // namespace wb
