// The mixed levels that mend one piece of furniture in three jobs of
// different kinds: each is played by the bot, its jobs come in the kinds and
// order its story needs, and the furniture is mended at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/render/renderable_mesh.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/needle/job_needle_sew.h"
#include "game/jobs/shaping/sew/job_sew_mesh.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

using JobKind = std::function<bool(const JobBase&)>;

// Builds a predicate rather than comparing type names, so the table below can list job classes as
// plain values. The cast also accepts classes derived from T.
template <class T>
JobKind Kind() {
    return [](const JobBase& job) { return dynamic_cast<const T*>(&job) != nullptr; };
}

// The first shipped level whose finished furniture is named `furniture`.
std::string LevelMending(TemplateLibrary& library, const std::string& furniture) {
    // Stops at the first missing number and looks only in Levels, so a bonus level is never
    // picked.
    for (int n = 1; library.Exists("Levels/Level" + std::to_string(n)); ++n) {
        const std::string path = "Levels/Level" + std::to_string(n);
        const GameObject* root = library.Load(path);
        // Each step passes null on, so a level that does not load, has no LevelMap or names no
        // furniture is passed over and the search goes on.
        const LevelMap* map = root ? root->GetComponent<LevelMap>() : nullptr;
        const GameObject* finished = map ? map->SuccessEffectFurniture() : nullptr;
        if (finished && finished->name() == furniture) return path;
    }
    return {};
}

// Measures the world-space box, not the mesh's own, so a bar that bends or tilts reads as taller
// than a level one. An object without a renderer measures 0.
float Height(const GameObject& object) {
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) return 0;
    const Bounds bounds = renderer->worldBounds();
    return bounds.max.y - bounds.min.y;
}

// One row of the table: which piece to look for, what must be played, and how to judge the
// outcome. The checks return void because the ASSERT macros need that; a failed one leaves only
// the check, not the test that called it.
struct MixedLevel {
    std::string furniture;
    std::vector<JobKind> kinds;  // in play order
    // What the level's own furniture looks like once mended; `atStart` runs
    // as each job becomes playable.
    std::function<void(const GameObject& furniture)> mended;
    // Optional: rows that leave it out get an empty function, which the test must check for before
    // calling.
    std::function<void(const GameObject& furniture, const JobBase& job)> atStart = {};
};

// Found by GoogleTest through the argument's namespace when it prints the parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const MixedLevel& level, std::ostream* out) {
    *out << level.furniture;
}

// Rows name the finished piece instead of a level number, so a level can move within the order
// without a change here.
const MixedLevel kMixedLevels[] = {
    {"Ottoman",
     {Kind<JobSewMesh>(), Kind<JobPaint>(), Kind<JobHammer>()},
     [](const GameObject& ottoman) {
         const std::vector<PfNail*> nails = ottoman.GetComponentsInChildren<PfNail>(true);
         // Without this an ottoman with no nails would pass, as the loop below would check
         // nothing.
         ASSERT_FALSE(nails.empty());
         for (const PfNail* nail : nails) EXPECT_TRUE(nail->IsFinished()) << "the loose foot is nailed";
     }},
    {"JewelryBox",
     {Kind<JobChisel>(), Kind<JobPaint>(), Kind<JobInstallByDragAndDrop>()},
     [](const GameObject& box) {
         const GameObject* knob = box.FindChild("Knob Pile/Knob (1)");
         const GameObject* place = box.FindChild("Knob Places/Knob Place (1)");
         ASSERT_TRUE(knob && place);
         EXPECT_TRUE(knob->GetComponent<PfInstallingObjectByDrag>()->IsInstalled());
         // Being flagged as installed is not enough: the knob must also lie within 0.05 of its
         // place in world space.
         EXPECT_LT(glm::distance(knob->transform().position(), place->transform().position()), 0.05f)
             << "the knob sits on the front";
     }},
    {"RockingChair",
     {Kind<JobNeedleSew>(), Kind<JobApplyBend>(), Kind<JobHammer>()},
     [](const GameObject& chair) {
         const GameObject* arm = chair.FindChild("Arms/Arm (Left)/Bar");
         const GameObject* straight = chair.FindChild("Arms/Arm (Right)/Bar");
         ASSERT_TRUE(arm && straight);
         // The untouched right arm is the yardstick. If its bar is 0.06 high, the left one must
         // end between 0.04 and 0.08, having started above 0.16 by the check below.
         EXPECT_NEAR(Height(*arm), Height(*straight), 0.02f)
             << "the drooping arm is as straight as the other";
     },
     [](const GameObject& chair, const JobBase& job) {
         // The hook runs for every job of the level, but the droop is only compared as the bending
         // job begins.
         if (!dynamic_cast<const JobApplyBend*>(&job)) return;
         const GameObject* arm = chair.FindChild("Arms/Arm (Left)/Bar");
         const GameObject* straight = chair.FindChild("Arms/Arm (Right)/Bar");
         ASSERT_TRUE(arm && straight);
         EXPECT_GT(Height(*arm), Height(*straight) + 0.1f) << "the arm droops until it is lifted";
     }},
    {"PlanterBox",
     {Kind<JobClean>(), Kind<JobSawAndAssembly>(), Kind<JobApplyGlueDrop>()},
     [](const GameObject& planter) {
         const GameObject* cap = planter.FindChild("Caps/Cap (Front Left)");
         ASSERT_NE(cap, nullptr);
         EXPECT_TRUE(cap->activeInHierarchy()) << "the cap goes back on once its hole is glued";
     },
     [](const GameObject& planter, const JobBase& job) {
         const GameObject* cap = planter.FindChild("Caps/Cap (Front Left)");
         ASSERT_NE(cap, nullptr);
         if (dynamic_cast<const JobApplyGlueDrop*>(&job)) {
             EXPECT_FALSE(cap->activeInHierarchy()) << "off the post until the glue is in";
         }
     }},
    {"PictureFrame",
     {Kind<JobSlice>(), Kind<JobApplyGlue>(), Kind<JobRepairByDrag>()},
     [](const GameObject& frame) {
         const GameObject* side = frame.FindChild("Right Side");
         ASSERT_NE(side, nullptr);
         // The dot product with the identity rotation is the cosine of half the angle between
         // them, so 1e-3 allows about 5 degrees. The absolute value is needed because a quaternion
         // and its negative are the same rotation.
         EXPECT_NEAR(std::abs(glm::dot(side->transform().localRotation(), quat(1, 0, 0, 0))), 1.0f, 1e-3f)
             << "the side is square again";
         // What is left of the bottom moulding ends flush with the right
         // side's outer edge, seen in the frame's own axes.
         const GameObject* bottom = frame.FindChild("Bottom");
         ASSERT_NE(bottom, nullptr);
         const std::vector<MeshRenderer*> pieces = bottom->GetComponentsInChildren<MeshRenderer>();
         ASSERT_FALSE(pieces.empty());
         const Transform& axes = frame.transform();
         const float sideEdge = side->transform().localPosition().x + 0.11f;  // half the side's width
         for (const MeshRenderer* piece : pieces) {
             const Mesh* mesh = piece->drawnMesh();
             ASSERT_NE(mesh, nullptr);
             const Bounds bounds = mesh->GetBounds();
             // Read from right to left: the piece's mesh space to world, then world to the frame's
             // axes. This keeps the comparison with `sideEdge` true however the frame is placed or
             // turned in the level.
             const mat4 toFrame = axes.worldToLocalMatrix() * piece->transform().localToWorldMatrix();
             // Starts below any real coordinate so that the first corner always replaces it.
             float farthest = -1e30f;
             // The three bits of `i` choose min or max for x, y and z: 5 is binary 101, giving max
             // x, min y, max z. All eight corners are tried because after a rotation any of them
             // may reach farthest.
             for (int i = 0; i < 8; ++i) {
                 const vec3 corner(i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                                   i & 4 ? bounds.max.z : bounds.min.z);
                 farthest = std::max(farthest, vec3(toFrame * vec4(corner, 1.0f)).x);
             }
             // Only an overhang fails. With the side's centre at x = 1.0 the edge is at 1.11, and
             // a piece may reach to just under 1.12.
             EXPECT_LT(farthest, sideEdge + 0.01f) << piece->gameObject().name();
         }
     }},
};

class MixedFurnitureLevel : public ShippedLevelTest, public ::testing::WithParamInterface<MixedLevel> {};

// Finds the level by its furniture, lets the bot play it, then checks the win, the list of jobs
// played and the state of the piece, in that order.
TEST_P(MixedFurnitureLevel, IsMendedByTheBotInJobsOfDifferentKinds) {
    const MixedLevel& mixed = GetParam();
    const std::string path = LevelMending(env.library, mixed.furniture);
    ASSERT_FALSE(path.empty()) << "no shipped level mends a " << mixed.furniture;
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr) << path;
    const GameObject* furniture = map->SuccessEffectFurniture();
    ASSERT_NE(furniture, nullptr);
    // Must be set before play begins, since the hook fires while PlayWithStrategies runs.
    if (mixed.atStart) onJobStarted = [&](const JobBase& job) { mixed.atStart(*furniture, job); };

    const std::vector<const JobBase*> played = PlayWithStrategies(*map, 180);

    ASSERT_EQ(controller->successes, 1) << path;
    EXPECT_GE(map->GetCompleteAccuracy(), 0.9f);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(played.size(), mixed.kinds.size()) << path;
    std::set<std::type_index> kinds;
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_TRUE(mixed.kinds[i](*played[i]))
            << path << " job " << i << ": " << played[i]->gameObject().name();
        // typeid on the dereferenced job gives its concrete class, so the set holds one entry per
        // distinct class and comes out smaller than `played` if a kind repeats.
        kinds.insert(std::type_index(typeid(*played[i])));
        // One stage each, so each job starts on a furniture the last one finished.
        EXPECT_EQ(playedInStage[i], static_cast<std::int32_t>(i)) << played[i]->gameObject().name();
    }
    EXPECT_EQ(kinds.size(), played.size()) << "no kind twice in " << path;
    mixed.mended(*furniture);
}

// The furniture name becomes part of the test name, so it has to be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, MixedFurnitureLevel, ::testing::ValuesIn(kMixedLevels),
                         [](const auto& info) { return info.param.furniture; });

}  // namespace
}  // namespace wb::test
