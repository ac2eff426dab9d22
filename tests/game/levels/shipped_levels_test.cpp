// Every shipped hammer level, played through its level map by the autoplay
// bot's job strategies: only the pointer moves, the scene is read to aim.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/autoplay/hammer_strategy.h"
#include "app/autoplay/job_strategies.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray.h"
#include "engine/render/renderable_mesh.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/frame/game_state.h"
#include "game/frame/tag_name.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

// Game time a level may take, well above what the bot needs.
constexpr double kMaxSeconds = 90;
// The lobby's cart is about a unit wide; the customer's object has to sit in it.
constexpr float kCartWidth = 1.2f;
// Where a nail may show when its job starts, as fractions of the screen: in
// view, and on the right short of the edge by the hammer's touch offset, so
// a finger on the screen can still bring the hammer onto it.
constexpr vec2 kNailAreaMin{0.05f, 0.1f};
constexpr vec2 kNailAreaMax{0.85f, 0.9f};
// The nail template's head underside lies this far below its origin.
constexpr float kHeadUnderside = 0.04f;

struct LevelLayout {
    const char* path;
    // Per stage, the nail count of each job.
    std::vector<std::vector<std::size_t>> nails;
    // Nails under the level that no job drives.
    std::size_t spareNails;
};

void PrintTo(const LevelLayout& layout, std::ostream* out) {
    *out << layout.path;
}

std::string LayoutName(const ::testing::TestParamInfo<LevelLayout>& info) {
    std::string name = info.param.path;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::vector<const JobHammer*> HammerJobs(const LevelMap& map) {
    std::vector<const JobHammer*> jobs;
    for (const Ref<StageBase>& stage : map.Stages())
        for (const Ref<JobBase>& job : stage->JobList())
            jobs.push_back(dynamic_cast<const JobHammer*>(job.get()));
    return jobs;
}

std::set<const PfNail*> JobNails(const LevelMap& map) {
    std::set<const PfNail*> nails;
    for (const JobHammer* job : HammerJobs(map))
        if (job)
            for (const Ref<PfNail>& nail : job->Nails()) nails.insert(nail.get());
    return nails;
}

// The box round the customer's object as the cart holds it: turned and
// resized by the level's cart placement.
Bounds InCart(const LevelMap& map) {
    const Transform& root = map.BrokenFurniture()->transform();
    const mat4 cart = glm::mat4_cast(QuatFromEuler(map.BrokenFurnitureLocalEulerAngle())) *
                      glm::scale(mat4(1.0f), vec3(map.BrokenFurnitureResize()));
    Bounds all{vec3(1e9f), vec3(-1e9f)};
    for (const MeshRenderer* renderer : root.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const Mesh* mesh = renderer->drawnMesh();
        if (!mesh) continue;
        // Vertex by vertex: the box of a turned box would overstate round parts.
        const mat4 toCart = cart * root.worldToLocalMatrix() * renderer->transform().localToWorldMatrix();
        for (const vec3& vertex : mesh->Vertices()) {
            const vec3 p(toCart * vec4(vertex, 1.0f));
            all.min = glm::min(all.min, p);
            all.max = glm::max(all.max, p);
        }
    }
    return all;
}

class ShippedHammerLevel : public ShippedLevelTest, public ::testing::WithParamInterface<LevelLayout> {};

TEST_P(ShippedHammerLevel, HasItsFurnitureViewsAndJobs) {
    const LevelLayout& layout = GetParam();
    LevelMap* map = Install(layout.path);
    ASSERT_NE(map, nullptr) << layout.path;
    EXPECT_NE(map->CamHandler(), nullptr) << "the overview on the root";
    ASSERT_NE(map->BrokenFurniture(), nullptr);
    EXPECT_NE(map->BrokenFurniture()->gameObject().GetComponent<PfFurnitureBase>(), nullptr);
    EXPECT_FALSE(map->BrokenFurniture()->gameObject().activeSelf()) << "hidden in play";
    ASSERT_NE(map->SuccessEffectFurniture(), nullptr);
    EXPECT_NE(map->SuccessEffectFurniture()->GetComponent<PfFurnitureBase>(), nullptr);

    ASSERT_EQ(map->Stages().size(), layout.nails.size());
    std::set<const VirtualCamFreeLookHandler*> views{map->CamHandler()};
    for (std::size_t s = 0; s < layout.nails.size(); ++s) {
        const StageBase& stage = *map->Stages()[s];
        ASSERT_EQ(stage.JobList().size(), layout.nails[s].size()) << "stage " << s;
        for (std::size_t j = 0; j < layout.nails[s].size(); ++j) {
            const auto* job = dynamic_cast<const JobHammer*>(stage.JobList()[j].get());
            ASSERT_NE(job, nullptr) << "stage " << s << " job " << j;
            EXPECT_EQ(job->Nails().size(), layout.nails[s][j]) << job->gameObject().name();
            EXPECT_NE(job->Hammer(), nullptr) << job->gameObject().name();
            EXPECT_NE(dynamic_cast<HammerStrategy*>(StrategyFor(*job)), nullptr);
            const auto* view = job->gameObject().GetComponent<VirtualCamFreeLookHandler>();
            EXPECT_NE(view, nullptr) << job->gameObject().name();
            EXPECT_TRUE(views.insert(view).second) << "a view of its own: " << job->gameObject().name();
        }
    }

    // Every nail stands square off the part it nails, its finish marker and
    // head underside short of the surface, so driven home the head rests on it.
    for (const JobHammer* job : HammerJobs(*map))
        for (const Ref<PfNail>& nail : job->Nails()) {
            const Transform& at = nail->transform();
            const GameObject* marker = nail->gameObject().FindChild("FinishMarker");
            ASSERT_NE(marker, nullptr);
            const vec3 drive = glm::normalize(at.TransformDirection(vec3(0, -1, 0)));
            RaycastHit hit;
            ASSERT_TRUE(env.physics.Raycast(Ray{at.position(), drive}, hit, 2.0f, kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Ignore))
                << job->gameObject().name() << " / " << nail->gameObject().name() << " drives into nothing";
            EXPECT_TRUE(hit.collider->gameObject().CompareTag(TagName::TagColliderForInputDetect));
            EXPECT_NEAR(hit.distance,
                        glm::distance(at.position(), marker->transform().position()) + kHeadUnderside, 0.01f)
                << nail->gameObject().name();
            EXPECT_GT(-glm::dot(hit.normal, drive), 0.999f)
                << nail->gameObject().name() << " square to the part";
        }

    const Bounds cart = InCart(*map);
    const vec3 size = cart.Size();
    RecordProperty("cart",
                   std::to_string(size.x) + " x " + std::to_string(size.z) + " x " + std::to_string(size.y));
    EXPECT_LE(size.x, kCartWidth) << "across the cart";
    EXPECT_LE(size.z, kCartWidth) << "along the cart";
    EXPECT_GE(std::max(size.x, size.z), 0.6f * kCartWidth) << "not lost in the cart";
}

// A phone in portrait, the app's own window, and a tablet.
constexpr vec2 kScreens[] = {{1080, 1920}, {720, 1480}, {1536, 2048}};

class ShippedHammerLevelOnScreen : public ShippedLevelTest,
                                   public ::testing::WithParamInterface<std::tuple<LevelLayout, vec2>> {
protected:
    ShippedHammerLevelOnScreen() { env.pointer.SetScreenSize(std::get<1>(GetParam())); }
};

std::string PlayName(const ::testing::TestParamInfo<std::tuple<LevelLayout, vec2>>& info) {
    const vec2 screen = std::get<1>(info.param);
    return LayoutName({std::get<0>(info.param), info.index}) + "_" +
           std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
}

TEST_P(ShippedHammerLevelOnScreen, IsWonByTheHammerStrategyThroughThePointerAlone) {
    const LevelLayout& layout = std::get<0>(GetParam());
    LevelMap* map = Install(layout.path);
    ASSERT_NE(map, nullptr) << layout.path;
    onJobStarted = [&](const JobBase& started) {
        const auto* job = dynamic_cast<const JobHammer*>(&started);
        ASSERT_NE(job, nullptr);
        const vec2 screen = env.pointer.screenSize();
        for (const Ref<PfNail>& nail : job->Nails()) {
            // Where it rests in its hole: the last ones may still be flying in.
            const vec3 p = camera->WorldToScreenPoint(nail->OriginalPosition());
            const vec2 at = vec2(p) / screen;
            EXPECT_GT(p.z, 0.0f) << nail->gameObject().name() << " in front of the camera";
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(at, kNailAreaMin)) &&
                        glm::all(glm::lessThanEqual(at, kNailAreaMax)))
                << job->gameObject().name() << " / " << nail->gameObject().name() << " at " << at.x << ", "
                << at.y << " of the screen";
        }
    };
    std::vector<const JobBase*> expected;
    std::vector<std::int32_t> expectedStage;
    for (std::size_t s = 0; s < map->Stages().size(); ++s)
        for (const Ref<JobBase>& job : map->Stages()[s]->JobList()) {
            expected.push_back(job.get());
            expectedStage.push_back(static_cast<std::int32_t>(s));
        }

    const std::vector<const JobBase*> played = PlayWithStrategies(*map, kMaxSeconds);

    ASSERT_EQ(controller->successes, 1) << "within " << kMaxSeconds << " s of game time";
    EXPECT_EQ(controller->failures, 0);
    EXPECT_EQ(controller->won, map);
    RecordProperty("seconds", std::to_string(controller->time));
    EXPECT_EQ(played, expected) << "stage by stage, in list order";
    EXPECT_EQ(playedInStage, expectedStage);
    const float accuracy = map->GetCompleteAccuracy();
    EXPECT_GT(accuracy, 0.0f);
    EXPECT_LE(accuracy, 1.0f);
    EXPECT_EQ(GameState::CollectedCoins, 110) << "the first level played";
    EXPECT_FALSE(env.pointer.held()) << "the finger is lifted";

    const auto gold = host->Materials()->materialFinishedJobCommon;
    for (const JobHammer* job : HammerJobs(*map))
        for (const Ref<PfNail>& nail : job->Nails()) {
            EXPECT_TRUE(job->IsNailFinished(nail.get())) << nail->gameObject().name();
            EXPECT_GE(nail->CurrentHammerHitCount(), nail->NeededHammerHitCount());
            EXPECT_EQ(nail->NailRenderer()->sharedMaterial(), gold);
        }
    const std::set<const PfNail*> driven = JobNails(*map);
    std::size_t spares = 0;
    for (const PfNail* nail : level->GetComponentsInChildren<PfNail>(true)) {
        if (driven.count(nail)) continue;
        ++spares;
        EXPECT_FALSE(nail->gameObject().activeSelf()) << nail->gameObject().name();
        EXPECT_EQ(nail->CurrentHammerHitCount(), 0) << nail->gameObject().name();
    }
    EXPECT_EQ(spares, layout.spareNails);
}

const LevelLayout kLevels[] = {
    {"Levels/Level1", {{4}}, 1},
    {"BonusLevels/Level2", {{5}, {4}}, 0},
    {"BonusLevels/Level3", {{4, 4}}, 1},
    {"BonusLevels/Level1", {{4}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Levels, ShippedHammerLevel, ::testing::ValuesIn(kLevels), LayoutName);
INSTANTIATE_TEST_SUITE_P(Levels, ShippedHammerLevelOnScreen,
                         ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kScreens)),
                         PlayName);

}  // namespace
}  // namespace wb::test
