#pragma once

#include "engine/ads/ads.h"

namespace wb {

// The simulated ad network for a run: headless runs settle every frame and
// close ads by themselves (adsFail: no ad ever fills); desktop runs leave
// closing to the player.
Ads& InstallSimulatedAds(World& world, bool headless, bool adsFail);

}  // namespace wb
