#pragma once

#include "engine/ads/simulated_ad_network.h"

namespace wb::test {

// Short, exact-in-binary timings at the 1/64 s step: a load takes 16 frames,
// an interstitial's countdown 64, a video 32, and a viewer who gives up does
// so after 16; the viewer closes every ad and each frame settles.
inline SimulatedAdOptions QuickAdOptions() {
    SimulatedAdOptions o;
    o.loadLatency = 0.25;
    o.interstitialSeconds = 1;
    o.rewardedSeconds = 0.5;
    o.giveUpAfter = 0.25;
    o.autoClose = true;
    o.settleEachFrame = true;
    return o;
}

}  // namespace wb::test
