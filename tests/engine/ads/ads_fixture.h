/*
 * Gives the ad tests a world whose ads come from a simulated network, and a log of what those ads
 * reported. A test creates an ad on the network, passes it to Hook, and then calls Run to move
 * time on. Hook binds each handler through the dispatcher, so the event is noted from the main
 * thread during a tick. Tests then compare the log, or its last entries, with what they expect.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_objects.h"
#include "engine/ads/ads.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/game_object.h"
#include "tests/support/quick_ad_options.h"

namespace wb::test {

// A power of two, so frame times add up without rounding: 16 steps are exactly 0.25 s.
inline constexpr float kStep = 1.0f / 64;

inline SimulatedAdOptions TestAdOptions() {
    SimulatedAdOptions o = QuickAdOptions();
    o.reward = {"coins", 3};
    return o;
}

// A world with the simulated network and a dispatcher; every event of a
// hooked ad is noted, on the main thread, with the frame it arrived in.
class AdsTest : public ::testing::Test {
public:
    // Equality and the stream operator let gtest compare entries and print them as, for example,
    // "i closed@81".
    struct Seen {
        std::string what;
        std::int64_t frame;
        friend bool operator==(const Seen&, const Seen&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
            return os << s.what << "@" << s.frame;
        }
    };

protected:
    World world;
    std::shared_ptr<SimulatedAdNetwork> network = std::make_shared<SimulatedAdNetwork>(TestAdOptions());
    Ads& ads = world.AddService<Ads>(network);
    GameObject& host = world.CreateObject("Managers");
    MainThreadDispatcher& dispatcher = host.AddComponent<MainThreadDispatcher>();
    std::vector<Seen> seen;

    // Starts from TestAdOptions each time, so a second call drops the changes of the first. The
    // plain function pointer accepts only lambdas without captures.
    void SetOptions(void (*change)(SimulatedAdOptions&)) {
        SimulatedAdOptions o = TestAdOptions();
        change(o);
        network->SetOptions(o);
    }

    void Note(std::string what) { seen.push_back({std::move(what), world.time().frameCount}); }

    // The handlers copy the name but keep a pointer to the fixture. The casts add the events that
    // only some kinds of ad have; a rewarded ad passes both and gets the full-screen events too.
    void Hook(AdObject& ad, const std::string& name) {
        ad.SetOnLoaded(dispatcher.Bind([this, name] { Note(name + " loaded"); }));
        ad.SetOnFailedToLoad(dispatcher.Bind(
            [this, name](const AdError& e) { Note(name + " failedToLoad " + std::to_string(int(e.code))); }));
        if (auto* f = dynamic_cast<FullScreenAd*>(&ad)) {
            f->SetOnOpening(dispatcher.Bind([this, name] { Note(name + " opening"); }));
            f->SetOnFailedToShow(dispatcher.Bind([this, name](const AdError& e) {
                Note(name + " failedToShow " + std::to_string(int(e.code)));
            }));
            f->SetOnClosed(dispatcher.Bind([this, name] { Note(name + " closed"); }));
        }
        if (auto* r = dynamic_cast<RewardedAd*>(&ad)) {
            r->SetOnUserEarnedReward(dispatcher.Bind([this, name](const AdReward& reward) {
                Note(name + " earned " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
            }));
        }
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    std::int64_t frame() const { return world.time().frameCount; }
};

}  // namespace wb::test
