#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/frame/afx_global.h"
#include "game/frame/managers.h"
#include "game/frame/scene_management.h"
#include "tests/game/frame/frame_world.h"

namespace wb::test {
namespace {

// What the stand-in services saw when they were initialised.
struct StartJournal final : WorldService {
    std::vector<std::string> lines;
};

// A null service gives the same "-" as one that has not started, so a journal line alone cannot
// tell absent from late.
std::string StatusOf(const IGameManager* service) {
    return service && service->status() == ManagerStatus::Started ? "S" : "-";
}

// Stand-ins for the advertising and audio services, found by type name.
// Each notes, when initialised, which of the host's services had started.
template <class Self>
class StandInService : public Component, public IGameManager {
public:
    // Can be set from scene data through Fields. When it is false, Initialize still counts and
    // journals but the status stays at Shutdown, which keeps the host waiting.
    bool canStart = true;
    // Lets a test prove that the host did not initialise the same service twice.
    int initializeCalls = 0;
    void Fields(FieldVisitor& v) override { v("canStart", canStart); }
    ManagerStatus status() const override { return _status; }
    // The journal line is written before the status changes, so it describes the moment at which
    // the host reached this service.
    void Initialize() override {
        ++initializeCalls;
        if (auto* journal = world().GetService<StartJournal>()) {
            const Managers* host = gameObject().GetComponent<Managers>();
            std::string seen(typeName());
            seen += ":";
            // One character per service in this fixed order. "ADManager:SSSSS-" therefore reads as
            // level to animation curves started, object pool not.
            for (const IGameManager* s :
                 std::vector<const IGameManager*>{host->Level(), host->Archive(), host->Materials(),
                                                  host->Prefabs(), host->AnimCurves(), host->ObjectPool()})
                seen += StatusOf(s);
            journal->lines.push_back(seen);
        }
        if (canStart) _status = ManagerStatus::Started;
    }

private:
    // Only Initialize changes this, and nothing sets it back.
    ManagerStatus _status = ManagerStatus::Shutdown;
};

class ADManager final : public StandInService<ADManager> {
    WB_COMPONENT(ADManager)
};
class AudioManager final : public StandInService<AudioManager> {
    WB_COMPONENT(AudioManager)
};
// Has no behaviour; the lookup tests need only a distinct component type that exists in one scene
// and not in another.
class TestController final : public Component {
    WB_COMPONENT(TestController)
};

// Builds the JSON of a host template. The settings must be a complete JSON object, and
// extraComponents must begin with a comma because it is pasted behind an earlier list entry. The
// extras land between the first five services and the pool.
std::string Host(const std::string& managersSettings, const std::string& extraComponents = "",
                 bool withServices = true) {
    std::string components = R"({"type": "Managers", "settings": )" + managersSettings + "}";
    if (withServices)
        components += R"(, {"type": "LevelManager"}, {"type": "ArchiveManager"}, {"type": "MaterialManager"},
            {"type": "PrefabManager"}, {"type": "AnimationCurveManager"})";
    components += extraComponents;
    if (withServices) components += R"(, {"type": "ObjectPoolManager"})";
    return R"({"name": "Managers", "components": [)" + components + R"(], "children": [{"name": "Map"}]})";
}

// "." resolves to the host object itself and "Map" to its child, which the first test confirms.
// The quiet host gets {} instead and stays uninitialised until the instance is asked for.
constexpr const char* kRoots = R"({"_prefabRoot": {"object": "."}, "_mapRoot": {"object": "Map"}})";

class ManagersTest : public ::testing::Test {
protected:
    ManagersTest() {
        env.world.AddService<StartJournal>();
        auto& registry = env.world.components();
        // The scene data refers to these types by name, so they are registered before anything is
        // loaded.
        registry.Add<ADManager>();
        registry.Add<AudioManager>();
        registry.Add<TestController>();
        env.Write("Levels/Level1", R"({"name": "Level1"})");
        env.Write("Prefabs/Host", Host(kRoots));
        env.Write(
            "Prefabs/HostWithAll",
            Host(kRoots,
                 R"(, {"type": "ADManager"}, {"type": "AudioManager", "settings": {"canStart": false}})"));
        env.Write("Prefabs/QuietHost", Host("{}", R"(, {"type": "ADManager"})"));
        // Both roots are set but no service is present, which separates a host with nothing to
        // start from one that has not been set up.
        env.Write("Prefabs/BareHost", Host(kRoots, "", /*withServices=*/false));
        // Customer is an ordinary object next to the host. It shows that a second visit still
        // brings in the rest of the scene when the scene's own host is dropped.
        env.Write("Scenes/lobby", R"({"objects": [{"template": "Prefabs/Host"}, {"name": "Customer"}]})");
        env.Write("Scenes/play",
                  R"({"objects": [{"name": "Controller", "components": [{"type": "TestController"}]}]})");
        // Has the same object name as in play but lacks the component, so finding the name alone
        // must not count as finding the controller.
        env.Write("Scenes/playWithoutController", R"({"objects": [{"name": "Controller"}]})");
        env.Write("Scenes/allServices", R"({"objects": [{"template": "Prefabs/HostWithAll"}]})");
        env.Write("Scenes/twoHosts", R"({"objects": [{"template": "Prefabs/Host", "name": "HostA"},
                                                     {"template": "Prefabs/Host", "name": "HostB"}]})");
        env.Write("Scenes/quiet", R"({"objects": [{"template": "Prefabs/QuietHost"}]})");
        env.Write("Scenes/bare", R"({"objects": [{"template": "Prefabs/BareHost"}]})");
    }

    // Dereferences the service unchecked, relying on the constructor having added it.
    std::vector<std::string>& journal() { return env.world.GetService<StartJournal>()->lines; }

    FrameWorld env;
};

TEST_F(ManagersTest, TheFirstHostStartsItsServicesInOrderAndSurvivesSceneLoads) {
    ASSERT_TRUE(env.world.LoadSceneNow("allServices"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->initialized());
    EXPECT_EQ(host->PrefabRoot(), &host->gameObject());
    EXPECT_EQ(host->MapRoot(), host->gameObject().FindChild("Map"));
    ASSERT_NE(host->AD<ADManager>(), nullptr);
    ASSERT_NE(host->Audio<AudioManager>(), nullptr);
    // Initialised in start order within the creation frame: the advertising
    // service sees the first five started and the pool not yet.
    EXPECT_EQ(journal(), (std::vector<std::string>{"ADManager:SSSSS-", "AudioManager:SSSSS-"}));
    // Pointers are compared position by position, so a swapped pair fails just as a missing
    // service would.
    const std::vector<IGameManager*> order = host->startSequence();
    const std::vector<IGameManager*> expected = {
        host->Level(),      host->Archive(),       host->Materials(),           host->Prefabs(),
        host->AnimCurves(), host->AD<ADManager>(), host->Audio<AudioManager>(), host->ObjectPool()};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(host->ObjectPool()->status(), ManagerStatus::Started);
    EXPECT_EQ(host->Archive()->Items().coins, 100);
    EXPECT_EQ(host->Level()->GetPathOfCurrentPlayingLevel(), "Levels/Level1");

    // The audio stand-in never starts, so start-up keeps polling; the game runs on.
    env.Tick(10);
    EXPECT_FALSE(host->startupFinished());
    ASSERT_TRUE(env.world.LoadSceneNow("play"));
    env.Tick();
    EXPECT_EQ(Managers::Instance(), host);
    // The host has moved to the persistent scene at index 0, which is why loading play did not
    // take it away.
    EXPECT_EQ(host->gameObject().scene(), &env.world.scene(0));
    EXPECT_TRUE(host->gameObject().scene()->persistent());
    // Eleven frames of waiting and a scene load have passed, and the wait has not called
    // Initialize again.
    EXPECT_EQ(host->AD<ADManager>()->initializeCalls, 1);
}

TEST_F(ManagersTest, StartUpEndsOnceEveryServiceReportsStarted) {
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    // The five services listed first plus the object pool; this host has neither advertising nor
    // audio.
    EXPECT_EQ(host->startSequence().size(), 6u);
    for (IGameManager* service : host->startSequence()) EXPECT_EQ(service->status(), ManagerStatus::Started);
    // Although each service already reports started, the end of start-up is noticed only in a
    // later frame. Two ticks are enough.
    EXPECT_FALSE(host->startupFinished());
    env.Tick(2);
    EXPECT_TRUE(host->startupFinished());
    // Absent services are simply not there.
    EXPECT_EQ(host->AD<ADManager>(), nullptr);
    EXPECT_EQ(host->Audio<AudioManager>(), nullptr);
}

TEST_F(ManagersTest, AHostWithoutServicesStartsQuietly) {
    ASSERT_TRUE(env.world.LoadSceneNow("bare"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    // An empty sequence is valid and still goes through the same wait, so start-up is unfinished
    // work for the frames below, not an error.
    EXPECT_TRUE(host->startSequence().empty());
    EXPECT_EQ(host->Level(), nullptr);
    EXPECT_EQ(host->ObjectPool(), nullptr);
    env.Tick(2);
    EXPECT_TRUE(host->startupFinished());
}

TEST_F(ManagersTest, OfTwoHostsTheFirstIsTheInstanceAndTheSecondDestroysItsObject) {
    ASSERT_TRUE(env.world.LoadSceneNow("twoHosts"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject().name(), "HostA");
    GameObject* second = env.world.FindObject("HostB");
    ASSERT_NE(second, nullptr);
    // The surplus host is only marked at this point. It can still be found and inspected until the
    // frame ends, which the next two checks depend on.
    EXPECT_TRUE(second->isDestroying());
    // Its services were never started, so the surplus host did no work that would need undoing.
    EXPECT_EQ(second->GetComponent<LevelManager>()->status(), ManagerStatus::Shutdown);
    EXPECT_FALSE(second->GetComponent<Managers>()->initialized());
    env.Tick();
    EXPECT_EQ(env.world.FindObject("HostB"), nullptr);
    EXPECT_EQ(env.world.FindComponents<Managers>().size(), 1u);
    EXPECT_EQ(Managers::Instance(), host);
}

TEST_F(ManagersTest, AnUnsetHostIsFoundAndInitialisedOnceByInstance) {
    ASSERT_TRUE(env.world.LoadSceneNow("quiet"));
    // Found through the world and not through Instance, because Instance would initialise the host
    // and spoil the checks that follow.
    Managers* quiet = env.world.FindComponent<Managers>();
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->initialized());
    EXPECT_EQ(quiet->PrefabRoot(), nullptr);
    EXPECT_EQ(quiet->gameObject().GetComponent<ArchiveManager>()->status(), ManagerStatus::Shutdown);

    EXPECT_EQ(Managers::Instance(), quiet);
    EXPECT_TRUE(quiet->initialized());
    EXPECT_EQ(quiet->Archive()->status(), ManagerStatus::Started);
    EXPECT_EQ(Managers::Instance(), quiet);
    env.Tick(3);
    EXPECT_EQ(Managers::Instance(), quiet);
    // Three calls to Instance and three frames have passed, yet the service was initialised once.
    EXPECT_EQ(quiet->AD<ADManager>()->initializeCalls, 1);
    // A host picked up late is made persistent as well, just like one that set itself up on
    // loading.
    EXPECT_TRUE(quiet->gameObject().scene()->persistent());
}

TEST_F(ManagersTest, ReturningToASceneWithItsOwnHostKeepsTheFirstHostAndItsServices) {
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    ArchiveManager* archive = host->Archive();
    archive->Items().coins = 555;  // in memory only
    env.Tick();
    ASSERT_TRUE(env.world.LoadSceneNow("play"));
    env.Tick();
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    // Checked before the tick, so the first host must already win while the newly loaded one is
    // being discarded.
    EXPECT_EQ(Managers::Instance(), host);
    env.Tick();
    EXPECT_EQ(env.world.FindComponents<Managers>().size(), 1u);
    EXPECT_EQ(Managers::Instance(), host);
    EXPECT_EQ(host->Archive(), archive);
    // Still 555 and not the starting 100, so the second host's archive neither replaced nor reset
    // this one.
    EXPECT_EQ(archive->Items().coins, 555);
    EXPECT_NE(env.world.FindObject("Customer"), nullptr);
}

TEST_F(ManagersTest, InstanceIsNothingWithoutAHost) {
    // Asked in an empty world and again in a scene without a host: Instance finds a host but does
    // not create one.
    EXPECT_EQ(Managers::Instance(), nullptr);
    ASSERT_TRUE(env.world.LoadSceneNow("play"));
    EXPECT_EQ(Managers::Instance(), nullptr);
}

TEST_F(ManagersTest, ADestroyedHostIsNoLongerTheInstance) {
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    env.world.Destroy(host->gameObject());
    // Destroy only marks the object until the frame ends, so the instance must be given up on the
    // mark, not on the actual removal. The check after the tick covers the freed object.
    EXPECT_EQ(Managers::Instance(), nullptr);
    env.Tick();
    EXPECT_EQ(Managers::Instance(), nullptr);
}

TEST_F(ManagersTest, DelayedCallsRunAtOnceOrAfterTheirDelayAcrossSceneChanges) {
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    ASSERT_NE(host, nullptr);
    int calls = 0;
    auto count = [&calls] { ++calls; };
    // Zero and negative delays run the callback inside the call itself, with no frame in between.
    for (float now : {0.0f, -1.0f}) {
        host->InvokeDelayFunction(now, count);
        EXPECT_EQ(calls, 1) << now;
        calls = 0;
    }
    host->InvokeDelayFunction(0, nullptr);
    // An empty callback must be harmless in the delayed form too. Half a second is 32 frames, so
    // this one falls due during the ticks below.
    host->InvokeDelayFunction(0.5f, nullptr);

    host->InvokeDelayFunction(1.0f, count);
    env.Tick(10);
    // Unlike LoadSceneNow this defers the change, so the scene is replaced while the call is
    // pending: 10 + 53 = 63 frames, one short of a second.
    env.world.LoadScene("play");  // at the end of the next frame
    env.Tick(53);
    EXPECT_EQ(env.world.activeScene().name(), "play");
    EXPECT_EQ(calls, 0);
    env.Tick();  // the 64th frame of 1/64 s completes one second
    EXPECT_EQ(calls, 1);
    // Another full second shows that the call is not repeated.
    env.Tick(64);
    EXPECT_EQ(calls, 1);
}

TEST_F(ManagersTest, DelayedCallsFollowScaledTimeAndStopWithTheHost) {
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    int calls = 0;
    host->InvokeDelayFunction(0.5f, [&calls] { ++calls; });
    // At scale 0 the 64 frames add nothing to the wait. Back at scale 1, 32 frames of 1/64 s make
    // up the whole 0.5 s.
    env.world.SetTimeScale(0);
    env.Tick(64);
    EXPECT_EQ(calls, 0);
    env.world.SetTimeScale(1);
    env.Tick(32);
    EXPECT_EQ(calls, 1);

    host->InvokeDelayFunction(0.5f, [&calls] { ++calls; });
    // The pending call goes with its host: 64 frames are twice the delay, and the count stays at
    // 1.
    env.world.Destroy(host->gameObject());
    env.Tick(64);
    EXPECT_EQ(calls, 1);
}

TEST_F(ManagersTest, TheControllerIsFoundOnlyInThePlayScene) {
    ASSERT_TRUE(env.world.LoadSceneNow("lobby"));
    Managers* host = Managers::Instance();
    EXPECT_EQ(host->GetControllerGame<TestController>(), nullptr);
    EXPECT_EQ(AfxGlobal::GetControllerGame<TestController>(), nullptr);

    ASSERT_TRUE(env.world.LoadSceneNow("play"));
    TestController* controller = env.world.FindComponent<TestController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(host->GetControllerGame<TestController>(), controller);
    EXPECT_EQ(AfxGlobal::GetControllerGame<TestController>(), controller);
    EXPECT_EQ(AfxGlobal::FindControllerGame<TestController>(), controller);

    // The cached lookup searches again once its controller is destroyed.
    ASSERT_TRUE(env.world.LoadSceneNow("playWithoutController"));
    EXPECT_EQ(host->GetControllerGame<TestController>(), nullptr);
    EXPECT_EQ(AfxGlobal::GetControllerGame<TestController>(), nullptr);
    ASSERT_TRUE(env.world.LoadSceneNow("play"));
    // Compared with a fresh search, because reloading the scene made a new controller and the
    // earlier pointer is no longer valid.
    EXPECT_EQ(AfxGlobal::GetControllerGame<TestController>(), env.world.FindComponent<TestController>());
}

TEST_F(ManagersTest, OpenSceneLoadsTheTwoScenesAndIgnoresOtherValues) {
    ASSERT_TRUE(env.world.LoadSceneNow("quiet"));
    using T = SceneManagement::SceneType;
    struct Case {
        T scene;
        const char* expected;
    };
    // The two values outside the enum come right after Lobby, so ignoring them shows up as staying
    // in lobby. The final Play proves that opening still works afterwards.
    for (const Case& c : {Case{T::Play, "play"}, Case{T::Lobby, "lobby"}, Case{static_cast<T>(2), "lobby"},
                          Case{static_cast<T>(-1), "lobby"}, Case{T::Play, "play"}}) {
        SceneManagement::OpenScene(c.scene);
        env.Tick();
        EXPECT_EQ(env.world.activeScene().name(), c.expected) << static_cast<int>(c.scene);
    }
}

}  // namespace
}  // namespace wb::test
