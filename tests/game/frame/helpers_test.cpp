/*
 * Pins down the results of the game's static helpers and small components, from damping, bounds
 * and coin payouts to camera lookup, contact forwarding and scaling. Pure functions run over
 * tables of cases, while the other tests build a world and place objects or templates in it. The
 * static helpers take no world argument, so the ones that need a screen, a camera, a log or a data
 * folder use the world that FrameWorld binds. Static game state outlives a single test, so a test
 * that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/afx_global.h"
#include "game/frame/game_state.h"
#include "game/frame/my_debug.h"
#include "game/frame/my_helper.h"
#include "game/frame/util_collision_delegator.h"
#include "game/frame/util_collision_detector.h"
#include "game/frame/util_scale_to_meter.h"
#include "tests/game/frame/frame_world.h"

namespace wb::test {
namespace {

TEST(DampenFactor, FollowsTheExponentialAndIsOneForNegativeDampening) {
    // The factor is 1 - e^(-dampening * time), here 1 - e^(-5/60) = 0.0799555.
    EXPECT_NEAR(MyHelper::DampenFactor(5, 1.0f / 60), 0.0799555f, 1e-6f);
    // Zero time is in the list because the formula would give 0 there for any dampening. A
    // negative value must still give 1, so it has to be handled apart from the formula.
    for (float t : {0.0f, 1.0f / 60, 0.5f, 10.0f}) {
        EXPECT_EQ(MyHelper::DampenFactor(-1, t), 1.0f) << t;
        EXPECT_EQ(MyHelper::DampenFactor(0, t), 0.0f) << t;
    }
    // Two half steps move as far as one whole step.
    const float half = MyHelper::DampenFactor(3, 0.05f);
    // Each step leaves (1 - half) of the distance, so two steps leave its square: e^(-0.15)
    // squared is e^(-0.3), the same remainder as one step of 0.1.
    EXPECT_NEAR(1 - (1 - half) * (1 - half), MyHelper::DampenFactor(3, 0.1f), 1e-6f);
}

TEST(IsValidMouseInput, AllowsAHundredPixelsRightAndAboveTheScreen) {
    const vec2 screen(1080, 1920);
    struct Case {
        vec2 p;
        bool valid;
    };
    // The two far edges differ: x = 1080 + 100 is still accepted, but y = 1920 + 100 is refused
    // and only values below it pass. On the near sides there is no margin, and zero itself is
    // valid.
    for (const Case& c : {Case{{1180, 0}, true}, Case{{1181, 0}, false}, Case{{0, 1920 + 99.5f}, true},
                          Case{{0, 1920 + 100}, false}, Case{{-0.5f, 10}, false}, Case{{10, -0.5f}, false},
                          Case{{0, 0}, true}}) {
        EXPECT_EQ(MyHelper::IsValidMouseInput(c.p, screen), c.valid) << c.p.x << ", " << c.p.y;
    }
}

TEST(IsValidMouseInput, UsesTheBoundWorldsScreen) {
    FrameWorld env;
    // The overload without a size reads it from the Pointer service. With 400 by 300 the limits
    // become x up to and including 500, and y below 400.
    env.world.AddService<Pointer>().SetScreenSize(vec2(400, 300));
    EXPECT_TRUE(MyHelper::IsValidMouseInput(vec2(500, 0)));
    EXPECT_FALSE(MyHelper::IsValidMouseInput(vec2(501, 0)));
    EXPECT_FALSE(MyHelper::IsValidMouseInput(vec2(0, 400)));
}

TEST(CalculateMeshBounds, TakesTheExtremesPerAxisAndZeroWithoutVertices) {
    // Filled with 9 so that an output the helper fails to write shows up as a wrong value.
    vec3 mn(9), mx(9), size(9);
    Mesh single;
    single.SetVertices({vec3(1, 2, 3)});
    MyHelper::CalculateMeshBounds(&single, mn, mx, size);
    EXPECT_EQ(mn, vec3(1, 2, 3));
    EXPECT_EQ(mx, vec3(1, 2, 3));
    EXPECT_EQ(size, vec3(0));

    Mesh spread;
    spread.SetVertices({vec3(1, -2, 0), vec3(-3, 4, 0.5f), vec3(0, 0, -1)});
    MyHelper::CalculateMeshBounds(&spread, mn, mx, size);
    // The minimum takes x from the second vertex, y from the first and z from the third, so it is
    // no vertex of the mesh. Size is maximum minus minimum: 1 - (-3) = 4, 4 - (-2) = 6, 0.5 - (-1)
    // = 1.5.
    EXPECT_EQ(mn, vec3(-3, -2, -1));
    EXPECT_EQ(mx, vec3(1, 4, 0.5f));
    EXPECT_EQ(size, vec3(4, 6, 1.5f));

    Mesh empty;
    // A null mesh and a mesh without vertices must both write zeros. The casts give the list a
    // single element type, and the outputs are set to 9 again for each round.
    for (const Mesh* m : {static_cast<const Mesh*>(nullptr), static_cast<const Mesh*>(&empty)}) {
        mn = mx = size = vec3(9);
        MyHelper::CalculateMeshBounds(m, mn, mx, size);
        EXPECT_EQ(mn, vec3(0));
        EXPECT_EQ(mx, vec3(0));
        EXPECT_EQ(size, vec3(0));
    }
}

TEST(GetCamera, CachesTheMainCameraAndLooksAgainWhenItIsGone) {
    FrameWorld env;
    // The failed lookup must not be remembered, as the next call has to find a camera added later.
    EXPECT_EQ(MyHelper::GetCamera(), nullptr);
    // Created before the tagged camera, so finding the other one shows that the tag decides and
    // not the order of creation.
    GameObject& plainObject = env.world.CreateObject("Plain");
    Camera& plain = plainObject.AddComponent<Camera>();
    GameObject& mainObject = env.world.CreateObject("Main");
    mainObject.SetTag(Camera::kMainCameraTag);
    Camera& main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(MyHelper::GetCamera(), &main);
    // A disabled camera no longer counts as usable, so the cached one is dropped and the search
    // falls back to the untagged camera.
    main.SetEnabled(false);
    EXPECT_EQ(MyHelper::GetCamera(), &plain);
    main.SetEnabled(true);
    EXPECT_EQ(MyHelper::GetCamera(), &plain);  // the cache still holds a usable camera
    // Destroying the cached camera is what forces a new search, and the tagged camera wins again.
    env.world.Destroy(plainObject);
    env.Tick();
    EXPECT_EQ(MyHelper::GetCamera(), &main);
}

TEST(GetDirectionFromPositionByCamera, GivesScreenDirectionsAtTheObjectsDepth) {
    FrameWorld env;
    const vec3 p(0, 0, 10);
    // Without a camera there is no screen to measure against, and the result is the zero vector.
    EXPECT_EQ(MyHelper::GetDirectionFromPositionByCamera(p, MyHelper::MyDirection::Left), vec3(0));
    GameObject& camObject = env.world.CreateObject("Camera");
    camObject.SetTag(Camera::kMainCameraTag);
    camObject.AddComponent<Camera>();
    using D = MyHelper::MyDirection;
    struct Case {
        D direction;
        vec3 expected;
    };
    for (const Case& c :
         {Case{D::Left, {-1, 0, 0}}, Case{D::Right, {1, 0, 0}}, Case{D::Top, {0, 1, 0}},
          Case{D::Bottom, {0, -1, 0}}, Case{D::Forward, {0, 0, 1}}, Case{D::Backward, {0, 0, -1}}}) {
        const vec3 d = MyHelper::GetDirectionFromPositionByCamera(p, c.direction);
        EXPECT_NEAR(glm::length(d - c.expected), 0.0f, 1e-4f) << static_cast<int>(c.direction);
    }
    // Off the screen centre the forward direction is the ray through the point.
    const vec3 off(3, 1, 10);
    // The camera stands at the origin, so the ray through (3, 1, 10) is that point divided by its
    // length of about 10.49, roughly (0.286, 0.095, 0.953).
    EXPECT_NEAR(
        glm::length(MyHelper::GetDirectionFromPositionByCamera(off, D::Forward) - glm::normalize(off)), 0.0f,
        1e-4f);
}

TEST(AfxGlobal, CoinsGrowTenPerLevelAndAFailPaysThirty) {
    struct Case {
        int virtualLevel;
        bool succeeded;
        int coins;
    };
    // The payout is 100 + 10 * level, and a fail pays 30 percent of it: level 1 gives 110 or 33,
    // level 10 gives 200 or 60. Level -3 pays the full 100 even on a fail, so the cut does not
    // reach levels below 1.
    for (const Case& c : {Case{0, true, 100}, Case{-3, false, 100}, Case{1, true, 110}, Case{10, true, 200},
                          Case{11, true, 210}, Case{1, false, 33}, Case{10, false, 60}}) {
        EXPECT_EQ(AfxGlobal::GetCollectedCoin(c.virtualLevel, c.succeeded), c.coins) << c.virtualLevel;
    }
}

TEST(AfxGlobal, LevelTextPaletteAndSavePath) {
    EXPECT_EQ(AfxGlobal::LevelNumberToLevelText(12), "Level 12");
    EXPECT_EQ(AfxGlobal::LevelNumberToLevelText(0), "Level 0");

    std::vector<Color> palette = AfxGlobal::GetPaintPalette();
    ASSERT_EQ(palette.size(), 8u);
    EXPECT_EQ(palette[0], Color(226 / 255.0f, 118 / 255.0f, 39 / 255.0f, 1));
    EXPECT_EQ(palette[7], Color(43 / 255.0f, 43 / 255.0f, 34 / 255.0f, 1));
    // The palette comes back as a copy, so a caller may change its colours without altering what
    // the next caller gets.
    palette[0] = Color::Black();
    EXPECT_NE(AfxGlobal::GetPaintPalette()[0], Color::Black());

    // No world is bound at this point, and the result is an empty path. Since earlier tests may
    // have bound worlds of their own, a binding has to end together with its world.
    EXPECT_TRUE(AfxGlobal::GetArchivePathForSavingFile("abdata1").empty());
    FrameWorld env;
    EXPECT_EQ(AfxGlobal::GetArchivePathForSavingFile("abdata1"), env.data.path() / "abdata1");
    // A name that climbs out of the data folder gives an empty path, so callers must check for
    // empty before they open a file.
    EXPECT_TRUE(AfxGlobal::GetArchivePathForSavingFile("../abdata1").empty());
}

TEST(GameState, ClearingResetsThePerLevelValuesOnly) {
    // Values other than the defaults, so that each reset and each value left alone can be told
    // apart.
    GameState::CollectedCoins = 120;
    GameState::RewardVideoOnShowing = true;
    GameState::CurrentRewardCoins = 40;
    GameState::CustomerUsePrevious = true;
    GameState::PlayTime = 12;
    GameState::SetGameState(GameState::State::Playing);
    GameState::ClearForLevel();
    EXPECT_EQ(GameState::CollectedCoins, 0);
    EXPECT_FALSE(GameState::RewardVideoOnShowing);
    EXPECT_EQ(GameState::CurrentRewardCoins, 0);
    // These three survive a level change: the customer flag, the play time and the game state.
    EXPECT_TRUE(GameState::CustomerUsePrevious);
    EXPECT_EQ(GameState::PlayTime, 12);
    EXPECT_EQ(GameState::gameState(), GameState::State::Playing);
    GameState::CollectedCoins = 5;
    // Clearing for the game also resets the play time and includes the per-level coins.
    GameState::ClearForGame();
    EXPECT_EQ(GameState::PlayTime, 0);
    EXPECT_EQ(GameState::CollectedCoins, 0);
    // Restores by hand what this test changed, because static members keep their values for the
    // tests that run after it.
    GameState::CustomerUsePrevious = false;
    GameState::SetGameState(GameState::State::Prepare);
}

TEST(MyDebug, WritesBehindItsPrefixAtTheLevelOfItsName) {
    FrameWorld env;
    std::vector<std::pair<LogLevel, std::string>> lines;
    // Stores the text as a string of its own, because the sink is handed only a view of it.
    env.world.log().AddSink([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    MyDebug::Log("a");
    MyDebug::LogWarning("b");
    MyDebug::LogError("c");
    // Stops the test on a wrong count, as the lines below index into the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(LogLevel::Info, std::string("[ MYDEBUG ] a")));
    EXPECT_EQ(lines[1], std::make_pair(LogLevel::Warning, std::string("[ MYDEBUG ] b")));
    EXPECT_EQ(lines[2], std::make_pair(LogLevel::Error, std::string("[ MYDEBUG ] c")));
}

TEST(ChangeMeshPivot, CentresTheSharedMeshAndKeepsTheObjectInPlace) {
    World world;
    GameObject& object = world.CreateObject("Leg");
    // Position, uneven scale and rotation are all set, so the object's correcting move is right
    // only if the pivot offset passes through the whole transform.
    object.transform().SetPosition(vec3(1, 0, 0));
    object.transform().SetLocalScale(vec3(2, 1, 1));
    object.transform().SetEulerAngles(vec3(0, 90, 0));
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({vec3(1, 0, 0), vec3(3, 2, 0), vec3(1, 2, 4)});
    mesh->SetTriangles({0, 1, 2}, 0);
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    std::vector<vec3> before;
    // World positions before the change, to compare with those after it.
    for (const vec3& v : mesh->Vertices()) before.push_back(object.transform().TransformPoint(v));

    ASSERT_TRUE(MyHelper::ChangeMeshPivot(&object, vec3(0)));
    // The vertices span (1, 0, 0) to (3, 2, 4), so the centre is (2, 1, 2). Subtracting it moves
    // the first vertex from (1, 0, 0) to (-1, -1, -2).
    EXPECT_EQ(mesh->GetBounds().Center(), vec3(0));
    EXPECT_EQ(mesh->Vertices()[0], vec3(-1, -1, -2));
    // The test supplied no normals, so the helper must have produced one for each vertex.
    EXPECT_EQ(mesh->Normals().size(), 3u);
    // The mesh is edited in place and the object moves to make up for it. Another object that
    // shares the mesh gets the shifted vertices without that correction.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(glm::length(object.transform().TransformPoint(mesh->Vertices()[i]) - before[i]), 0.0f,
                    1e-5f);
}

TEST(ChangeMeshPivot, RefusesWithoutAMeshAndChangesNothing) {
    World world;
    GameObject& bare = world.CreateObject("Bare");
    GameObject& empty = world.CreateObject("Empty");
    empty.AddComponent<MeshFilter>();
    GameObject& hollow = world.CreateObject("Hollow");
    hollow.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>());
    hollow.transform().SetPosition(vec3(4, 0, 0));
    // Four ways to have nothing to move: no object, no mesh filter, a filter without a mesh, and a
    // mesh without vertices. The cast lets the list deduce one pointer type.
    for (GameObject* o : {static_cast<GameObject*>(nullptr), &bare, &empty, &hollow})
        EXPECT_FALSE(MyHelper::ChangeMeshPivot(o, vec3(0)));
    EXPECT_EQ(hollow.transform().position(), vec3(4, 0, 0));
}

TEST(UtilCollisionDetector, ForwardsContactsToTheInstalledCallbacks) {
    World world;
    // Makes the fixed step as long as the tick used in the loop below.
    world.time().fixedDeltaTime = FrameWorld::kStep;
    world.AddService<PhysicsWorld>(world);
    GameObject& zone = world.CreateObject("Zone");
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    auto& detector = zone.AddComponent<UtilCollisionDetector>();
    std::vector<std::string> calls;
    detector.OnEventTriggerEnter = [&](Collider& other) {
        calls.push_back("enter " + other.gameObject().name());
    };
    // OnEventTriggerStay stays empty: skipped.
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(vec3(0, -10, 0));
    floor.AddComponent<BoxCollider>().SetSize(vec3(10, 1, 10));
    auto& floorDetector = floor.AddComponent<UtilCollisionDetector>();
    floorDetector.OnEventCollisionEnter = [&](const Collision& c) {
        // A contact may carry no collider, so the name is read only after a check.
        calls.push_back("hit " + (c.collider ? c.collider->gameObject().name() : std::string("?")));
    };
    floorDetector.OnEventCollisionStay = [&](const Collision&) { calls.push_back("rest"); };

    GameObject& crate = world.CreateObject("Crate");
    // The crate spans y from -0.05 to 0.45 and thus overlaps the zone at the origin from the
    // start. That puts the trigger call ahead of the floor contact.
    crate.transform().SetPosition(vec3(0, 0.2f, 0));
    crate.AddComponent<BoxCollider>().SetSize(vec3(0.5f));
    crate.AddComponent<Rigidbody>();
    // 2.5 seconds. The crate falls 9.45 units onto the floor's top at -9.5, which takes about 1.4
    // s at an acceleration of 9.81, and the rest leaves time for resting contacts.
    for (int i = 0; i < 160; ++i) world.Tick(FrameWorld::kStep);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "enter Crate");
    EXPECT_EQ(calls[1], "hit Crate");
    EXPECT_EQ(calls.back(), "rest");
}

// An empty component, there only to be looked up by its type.
class Target final : public Component {
    WB_COMPONENT(Target)
};

TEST(UtilCollisionDelegator, FindsTheComponentOnTheDelegatorOrTheObject) {
    FrameWorld env;
    // The template names this type, so it must be registered before the instantiation below.
    env.world.components().Add<Target>();
    env.Write("Prefabs/Nail", R"({"name": "Nail", "components": [{"type": "Target"}], "children": [
        {"name": "Head", "components": [{"type": "UtilCollisionDelegator", "settings": {"_delegator": {"object": "Body"}}}]},
        {"name": "Body", "components": [{"type": "Target"}]},
        {"name": "Loose", "components": [{"type": "UtilCollisionDelegator"}, {"type": "Target"}]},
        {"name": "Plain"}]})");
    GameObject* nail = env.library.Instantiate("Prefabs/Nail");
    ASSERT_NE(nail, nullptr);
    const Target* body = nail->FindChild("Body")->GetComponent<Target>();
    struct Case {
        const char* path;
        const Target* expected;
    };
    // A delegator without a target stands for nothing, even over its own object's component.
    for (const Case& c :
         {Case{"Head", body}, Case{"Body", body}, Case{"Loose", nullptr}, Case{"Plain", nullptr}}) {
        EXPECT_EQ(UtilCollisionDelegator::FindComponent<Target>(*nail->FindChild(c.path)), c.expected)
            << c.path;
    }
    // An object that has no delegator answers with its own component.
    EXPECT_EQ(UtilCollisionDelegator::FindComponent<Target>(*nail), nail->GetComponent<Target>());

    // Head has no Target of its own, so once Body is gone the lookup must return null and not the
    // old pointer.
    env.world.Destroy(*nail->FindChild("Body"));
    env.Tick();
    EXPECT_EQ(UtilCollisionDelegator::FindComponent<Target>(*nail->FindChild("Head")), nullptr);
}

TEST(UtilScaleToMeter, ScalesTheCreationScaleByItsSize) {
    FrameWorld env;
    env.Write("Prefabs/Board", R"({"name": "Board", "scale": [2, 2, 2],
        "components": [{"type": "UtilScaleToMeter", "settings": {"_size": [1, 2, 3]}}]})");
    GameObject* board = env.library.Instantiate("Prefabs/Board");
    ASSERT_NE(board, nullptr);
    auto* scaler = board->GetComponent<UtilScaleToMeter>();
    // The template's scale is kept as the base for later sizes.
    EXPECT_EQ(scaler->originalLocalScale(), vec3(2, 2, 2));
    EXPECT_EQ(board->transform().localScale(), vec3(2, 2, 2));  // applied before the first frame
    env.Tick();
    EXPECT_EQ(board->transform().localScale(), vec3(2, 4, 6));
    // Applies at once and starts again from the base scale: (0.5, 1, 1) * (2, 2, 2) = (1, 2, 2).
    // Scaling the current (2, 4, 6) would give (1, 4, 6), and repeated calls would build up.
    scaler->SetSize(vec3(0.5f, 1, 1));
    EXPECT_EQ(scaler->Size(), vec3(0.5f, 1, 1));
    EXPECT_EQ(board->transform().localScale(), vec3(1, 2, 2));
}

}  // namespace
}  // namespace wb::test
