/*
 * Builds a manager host out of JSON, loads it as part of a scene, and checks whether the ad
 * service on it comes up with and without a dispatcher on the same object. The fixture registers
 * the network and the component types first, because the scene names its components by type. Each
 * parameter then writes its own host template, and one test body compares the outcome with the
 * withDispatcher flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/ads.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/ads/simulated_ad_network.h"
#include "game/frame/managers.h"
#include "game/services/ad_manager.h"
#include "game/services/service_components.h"
#include "tests/game/frame/frame_world.h"
#include "tests/game/services/ad_service_world.h"

namespace wb::test {
namespace {

struct HostCase {
    const char* name;
    bool withDispatcher;
    friend void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }
};

class AdManagerOnHostTest : public ::testing::TestWithParam<HostCase> {
protected:
    AdManagerOnHostTest() {
        env.world.AddService<Ads>(std::make_shared<SimulatedAdNetwork>(ServiceAdOptions()));
        RegisterServiceComponents(env.world.components());
        env.world.components().Add<MainThreadDispatcher>();
        env.Write("Levels/Level1", R"({"name": "Level1"})");
    }

    // The dispatcher comes after the ad service on the object: it only has to be there.
    void WriteHost(bool withDispatcher) {
        // The unit id is passed as a component setting so that the test can read it back and know
        // that the template's settings reached the service.
        std::string components = R"({"type": "Managers", "settings": {"_prefabRoot": {"object": "."}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"}, {"type": "MaterialManager"},
            {"type": "PrefabManager"}, {"type": "AnimationCurveManager"},
            {"type": "ADManager", "settings": {"_rewardUnitId": "wb-unit-rewarded-host-0000000000000042"}})";
        if (withDispatcher) components += R"(, {"type": "MainThreadDispatcher"})";
        components += R"(, {"type": "ObjectPoolManager"})";
        env.Write("Prefabs/Host", R"({"name": "Managers", "components": [)" + components + "]}");
        env.Write("Scenes/lobby", R"({"objects": [{"template": "Prefabs/Host"}]})");
    }

    FrameWorld env;
};

TEST_P(AdManagerOnHostTest, TheHostStartsTheAdServiceOnlyWithTheDispatcherBesideIt) {
    const HostCase c = GetParam();
    WriteHost(c.withDispatcher);
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    ADManager* ad = host->AD();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->rewardUnitId(), "wb-unit-rewarded-host-0000000000000042");
    // Read before the first Tick, so the service has to start, or decline to, during the scene
    // load itself.
    EXPECT_EQ(ad->status(), c.withDispatcher ? ManagerStatus::Started : ManagerStatus::Shutdown);
    env.Tick(20);
    // One service that stays shut down keeps the whole host from finishing its start-up, yet no
    // error is logged.
    EXPECT_EQ(host->startupFinished(), c.withDispatcher);
    EXPECT_EQ(ad->IsRewardVideoLoaded(), c.withDispatcher);
    EXPECT_EQ(ad->IsBannerShown(), c.withDispatcher);
    EXPECT_TRUE(env.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, AdManagerOnHostTest,
                         ::testing::Values(HostCase{"withDispatcher", true},
                                           HostCase{"withoutDispatcher", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test
