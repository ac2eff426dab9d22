// The shipped slice, sheet and bend levels: what their content covers, and
// a slice level's cut played by the bot knocking away exactly the pieces its
// plane makes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/render/renderable_mesh.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/shaping/slice/pf_tool_slice.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/bend/pf_tool_bendable_object.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"
#include "game/jobs/surface/sheet/pf_tool_sheet.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

// Lists every numbered level up to the first gap, without looking at its jobs; callers pick out
// the kinds they want from the loaded templates.
std::vector<std::string> SwipeKindLevelPaths(TemplateLibrary& library) {
    std::vector<std::string> paths;
    for (int n = 1; library.Exists("Levels/Level" + std::to_string(n)); ++n)
        paths.push_back("Levels/Level" + std::to_string(n));
    return paths;
}

// How the knife's plane meets a target's box (corners of its mesh bounds).
enum class Cut { Misses, Halves, Splits };

// Measures the signed distance of the box's eight corners from the plane and judges by the lowest
// and highest. It is the box that is measured, not the mesh inside it.
Cut CutOf(const ShatterPlane& plane, const GameObject& target) {
    const MeshFilter* filter = target.GetComponent<MeshFilter>();
    // Without a mesh there is nothing to cut, so the target counts as missed.
    if (!filter || !filter->sharedMesh()) return Cut::Misses;
    const Bounds bounds = filter->sharedMesh()->GetBounds();
    const mat4 toWorld = target.transform().localToWorldMatrix();
    float low = 1e30f, high = -1e30f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks min or max on one axis: i = 5 (binary 101) gives max.x, min.y,
        // max.z.
        const vec3 corner(i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                          i & 4 ? bounds.max.z : bounds.min.z);
        // The plane is in world space, so the corner is taken there first; the result is positive
        // on the side the normal points to.
        const float side = glm::dot(plane.normal, vec3(toWorld * vec4(corner, 1.0f))) + plane.distance;
        low = std::min(low, side);
        high = std::max(high, side);
    }
    // All corners on one side. A plane that only touches a face, with low or high exactly 0, is a
    // miss too.
    if (low >= 0 || high <= 0) return Cut::Misses;
    // Equal distances on both sides mean the plane runs through the box's centre. From -0.5 to 0.5
    // the sum is 0, so Halves; from -0.2 to 0.8 it is 0.6 against a tolerance of 0.0001, so
    // Splits. Scaling by the span keeps the test independent of the target's size.
    return std::abs(low + high) < 1e-4f * (high - low) ? Cut::Halves : Cut::Splits;
}

// The knife's plane as its template sets it (a loaded template has run no
// creation hooks, so this reads the settings themselves).
std::vector<ShatterPlane> KnifePlaneOf(const JobSlice& job) {
    // Any missing part, be it the tool, its point or its handler, leads to an empty result, which
    // CutTargets turns into 0 cuts.
    const auto* knife = dynamic_cast<const PfToolSlice*>(job.Tool());
    const Transform* point = knife ? knife->PointForMakePlane() : nullptr;
    const auto* handler = knife ? knife->gameObject().GetComponent<InputHandlerMoveByDirection>() : nullptr;
    if (!point || !handler) return {};
    const vec3 p = point->position();
    // Three points fix the plane: the knife's own point and the two ends of its swipe. The cross
    // product stands at right angles to both lines from that point.
    const vec3 normal = glm::cross(handler->PosFrom() - p, handler->PosTo() - p);
    // When the three points lie on one line the product has almost no length, and normalising it
    // would give a meaningless direction.
    if (glm::length(normal) < 1e-6f) return {};
    return {ShatterPlane::FromPointNormal(p, glm::normalize(normal))};
}

// The splittable targets of a slice job the plane goes through.
int CutTargets(const JobSlice& job, std::set<std::string>* covered = nullptr) {
    // The optional set collects the situations met on the way; the count is the same with or
    // without it.
    const Transform* root = job.RootSlicingTarget();
    const std::vector<ShatterPlane> planes = KnifePlaneOf(job);
    if (!root || planes.size() != 1) return 0;
    int cut = 0;
    // Only direct children of the root are looked at, not anything nested deeper.
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        const GameObject& target = root->child(i).gameObject();
        if (!target.GetComponent<MyShatterTool>()) {
            if (covered) covered->insert("non-splittable child");
            continue;
        }
        const Cut how = CutOf(planes[0], target);
        if (how == Cut::Misses) {
            if (covered) covered->insert("a plane that misses");
            continue;
        }
        // An even cut is noted as a special case but still counts as a cut below.
        if (how == Cut::Halves && covered) covered->insert("equal volumes");
        ++cut;
    }
    return cut;
}

class SwipeLevels : public ShippedLevelTest {};

TEST_F(SwipeLevels, TheShippedLevelsCoverWhatSliceSheetAndBendNeed) {
    std::set<std::string> slices, sheets, bends, covered;
    // Templates are only loaded and read here, nothing is played. The sets hold paths, so a level
    // with two slice jobs still counts as one slice level.
    for (const std::string& path : SwipeKindLevelPaths(env.library)) {
        const GameObject* root = env.library.Load(path);
        ASSERT_NE(root, nullptr) << path;
        // Looked up once per level: the hammer job may stand anywhere in it, before or after the
        // swipe job.
        const bool hammer = !root->GetComponentsInChildren<JobHammer>(true).empty();
        for (const JobSlice* job : root->GetComponentsInChildren<JobSlice>(true)) {
            slices.insert(path);
            EXPECT_NE(dynamic_cast<const PfToolSlice*>(job->Tool()), nullptr) << path;
            EXPECT_GE(CutTargets(*job, &covered), 1) << path << ": the knife cuts nothing";
            covered.insert(job->SliceDestroy() == JobSlice::SlicingTargetDestroyType::DestroyBig
                               ? "DestroyBig"
                               : "DestroySmall");
            if (hammer) covered.insert("slice with the hammer");
        }
        for (const JobApplySheet* job : root->GetComponentsInChildren<JobApplySheet>(true)) {
            sheets.insert(path);
            EXPECT_NE(dynamic_cast<const PfToolSheet*>(job->Tool()), nullptr) << path;
            EXPECT_NE(job->RuntimeSheet(), nullptr) << path;
            if (!job->AdditionalSheet().empty()) covered.insert("sheet with additional renderers");
            if (hammer) covered.insert("sheet with the hammer");
        }
        for (const JobApplyBend* job : root->GetComponentsInChildren<JobApplyBend>(true)) {
            bends.insert(path);
            EXPECT_NE(dynamic_cast<const PfToolBendableObject*>(job->Tool()), nullptr) << path;
            EXPECT_NE(job->BendObject(), nullptr) << path;
            if (job->OverrideBendAngle()) covered.insert("bend with an overriding angle");
            if (hammer) covered.insert("bend with the hammer");
        }
    }
    EXPECT_GE(slices.size(), 2u);
    EXPECT_GE(sheets.size(), 2u);
    EXPECT_GE(bends.size(), 2u);
    // Each name must match a string inserted above or in CutTargets letter for letter; a situation
    // the levels no longer offer is reported by name.
    for (const char* need :
         {"DestroySmall", "DestroyBig", "non-splittable child", "equal volumes", "a plane that misses",
          "sheet with additional renderers", "bend with an overriding angle", "slice with the hammer",
          "sheet with the hammer", "bend with the hammer"})
        EXPECT_TRUE(covered.count(need)) << need;
}

TEST_F(SwipeLevels, TheBotsCutKnocksAwayOnePiecePerTargetThePlaneGoesThrough) {
    std::string path;
    int expected = 0;
    for (const std::string& candidate : SwipeKindLevelPaths(env.library)) {
        const GameObject* root = env.library.Load(candidate);
        for (const JobSlice* job : root->GetComponentsInChildren<JobSlice>(true)) {
            path = candidate;
            // Worked out from the template, before any piece has been cut or moved.
            expected = CutTargets(*job);
        }
        // Checked after all jobs of a level, so the search stops at the first level with a slice
        // job.
        if (!path.empty()) break;
    }
    ASSERT_FALSE(path.empty()) << "no shipped slice level";
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr);
    PlayWithStrategies(*map, 180);
    ASSERT_EQ(controller->successes, 1);
    // Taken from the level that was played, not from the template, since the removed pieces exist
    // only there.
    const JobSlice* job = level->GetComponentInChildren<JobSlice>(true);
    ASSERT_NE(job, nullptr);
    // One piece per target cut: with three children, one not splittable, one missed and one cut,
    // exactly 1 piece must have gone.
    EXPECT_EQ(static_cast<int>(job->RemovedPieces().size()), expected);
}

}  // namespace
}  // namespace wb::test
