/*
 * Loads the shipped lobby scene into the headless world, with simulated ads and loopback audio in
 * place of real devices. The fixture copies the shipped textures, scene and first level into the
 * test's content folder before anything loads, and gathers each error the world logs. One test
 * follows the order to the tap text and leaves by a tap, one leaves by the play button, and the
 * last loads single prefabs and reports their content errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/ads_setup.h"
#include "engine/ads/register_ads_components.h"
#include "game/flow/lobby/controller_npc_car.h"
#include "game/flow/lobby/pf_cart.h"
#include "game/jobs/assembly/assembly_job_components.h"
#include "game/services/ad_manager.h"
#include "game/services/service_components.h"
#include "tests/game/lobby/lobby_fixture.h"

namespace wb::test {
namespace {

// The shipped lobby scene with the shipped first level behind every level
// number, run headless.
class LobbySceneTest : public LobbyTest {
protected:
    // The base constructor has already registered the lobby and flow types; the shipped scene
    // needs those of ads, services and assembly jobs as well, all before Load.
    LobbySceneTest() {
        ComponentRegistry& registry = env.world.components();
        RegisterAdsComponents(registry);
        RegisterServiceComponents(registry);
        RegisterAssemblyJobComponents(registry);
        InstallSimulatedAds(env.world, true, false);
        env.world.AddService<AudioSystem>(
            env.world, AudioSystemOptions{AudioOutputKind::Loopback, LoopbackFormat{}, true});
        InstallClipLoader(env.library, std::make_shared<ClipBank>());
        const std::filesystem::path shipped(WB_CONTENT_DIR);
        // The test content has the prefabs, materials and meshes; the props also need the textures.
        std::filesystem::copy(shipped / "Textures", env.content.path() / "Textures",
                              std::filesystem::copy_options::recursive);
        // The folder may already exist, as the base fixture has written the play scene; the call
        // then does nothing.
        std::filesystem::create_directories(env.content.path() / "Scenes");
        std::filesystem::copy_file(shipped / "Scenes/lobby.json", env.content.path() / "Scenes/lobby.json",
                                   std::filesystem::copy_options::overwrite_existing);
        for (int i = 1; i <= 3; ++i)
            std::filesystem::copy_file(shipped / "Levels/Level1.json",
                                       env.content.path() / ("Levels/Level" + std::to_string(i) + ".json"),
                                       std::filesystem::copy_options::overwrite_existing);
        // The sink holds a pointer to this fixture and collects errors from here on, so those
        // logged before Load count too.
        _sink = env.world.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    // The world belongs to the base class and outlives errors, so the sink must go first; a
    // message logged during the world's teardown would otherwise be added to a destroyed vector.
    ~LobbySceneTest() override { env.world.log().RemoveSink(_sink); }

    // Reports every error gathered so far but does not clear the list, so a later pass over errors
    // repeats these along with new ones.
    ControllerLobby& Load() {
        EXPECT_TRUE(env.world.LoadSceneNow("lobby"));
        for (const std::string& e : errors) ADD_FAILURE() << e;
        auto* lobby = env.world.FindComponent<ControllerLobby>();
        EXPECT_NE(lobby, nullptr);
        return *lobby;
    }
    // Finds inactive objects as well, which the hidden tap text relies on.
    GameObject& Find(std::string_view name) {
        GameObject* found = env.world.FindObject(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    std::vector<std::string> errors;

private:
    int _sink = 0;
};

TEST_F(LobbySceneTest, RunsUntilTheTapTextShows) {
    ControllerLobby& lobby = Load();
    GameObject& text = Find("TextTapToPlay");
    EXPECT_EQ(lobby.textTapToPlay(), &text);
    EXPECT_FALSE(text.activeSelf());
    ASSERT_NE(lobby.uiSetting(), nullptr);
    EXPECT_FALSE(lobby.uiSetting()->gameObject().activeSelf());
    ASSERT_NE(lobby.Customer(), nullptr);
    // At least three, not exactly, so the scene may gain slots without breaking the test.
    EXPECT_GE(lobby.Customer()->Slots().size(), 3u);
    EXPECT_EQ(Find("Main Camera").tag(), "MainCamera");

    while (!text.activeSelf() && env.Now() < 6) env.Tick();
    EXPECT_TRUE(text.activeSelf());
    EXPECT_TRUE(lobby.acceptTouch());
    // The loop above gives up at 6 s; the text is due at 0.5 + 0.5 + 1 + 0.5 = 2.5 s.
    EXPECT_NEAR(env.Now(), 2.5, 0.1);

    ControllerCustomer& customer = *lobby.Customer();
    ASSERT_GE(customer.customers().size(), 3u);
    PfPeopleCustomer* front = customer.customers()[0].get();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->people(), nullptr);
    // The target is read from the scene's own front marker, so moving the counter in the scene
    // does not break this.
    EXPECT_LT(Distance(front->transform().position(), customer.customerFrontPosition()->position()), 1e-3f);
    PfCart* cart = customer.Cart();
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(cart->furniture(), nullptr);
    EXPECT_EQ(cart->furniture()->gameObject().parent(), cart->furnitureParent());

    // The traffic has at least three cars and some are on the road.
    auto* traffic = env.world.FindComponent<ControllerNPCCar>();
    ASSERT_NE(traffic, nullptr);
    EXPECT_GE(traffic->onRoadCount(), 1u);
    // A car is either waiting in the pool or driving, so the sum stays at five however many are
    // out at this moment.
    EXPECT_EQ(traffic->onRoadCount() + traffic->npcPool().size(), 5u);

    // Without a host or an ad manager the banner check is skipped. The banner may come some frames
    // later, so it gets up to 64 ticks.
    if (Managers* host = Managers::Instance())
        if (ADManager* ad = host->AD<ADManager>()) {
            for (int i = 0; i < 64 && !ad->IsBannerShown(); ++i) env.Tick();
            EXPECT_TRUE(ad->IsBannerShown());
        }
    // A second look, for errors logged while the scene was running.
    for (const std::string& e : errors) ADD_FAILURE() << e;

    Tap();
    EXPECT_TRUE(PlayOpened());
}

TEST_F(LobbySceneTest, PlayButtonOpensPlayAtOnce) {
    Load();
    // A few frames for the scene to settle, long before the tap text, so it is the button and not
    // a tap on the street that opens play.
    env.Tick(4);
    GameObject& button = Find("ButtonPlay");
    // Canvas children sit at screen pixels; the button's pivot is its bottom middle.
    const vec3 at = button.transform().position();
    // Forty pixels above the pivot on the bottom edge puts the point inside the button instead of
    // on its border.
    const vec2 point(at.x, at.y + 40);
    env.pointer.PushPress(point);
    env.pointer.PushRelease(point);
    env.Tick(3);
    EXPECT_TRUE(PlayOpened());
}

TEST_F(LobbySceneTest, ShippedLobbyTemplatesLoadCleanly) {
    for (const char* path : {"Prefabs/Lobby/PfCart", "Prefabs/Lobby/Counter", "Prefabs/Lobby/Shop",
                             "Prefabs/Lobby/Road", "Prefabs/Lobby/Car", "Prefabs/Lobby/Van",
                             "Prefabs/Lobby/OrderBubble", "Prefabs/Element/PfPeopleCustomer"}) {
        // A template can load and still carry content errors, so both are checked, and the path in
        // the message tells which one failed.
        EXPECT_NE(env.library.Load(path), nullptr) << path;
        for (const ContentError& e : env.library.ErrorsOf(path)) ADD_FAILURE() << e.ToString();
    }
}

}  // namespace
}  // namespace wb::test
