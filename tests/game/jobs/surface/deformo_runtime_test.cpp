/*
 * Checks the runtimes that blend a mesh modifier between a begin and an end state as a job
 * progresses. A runtime gets its modifier from AddModifier, called by the test, by furniture or,
 * for the dent, by the runtime itself in its first frame. SetPercentage then moves the modifier's
 * values at once, while the visible mesh changes when the world ticks. The tests build small
 * objects from JSON, give them a mesh with Show and compare either the modifier's values or the
 * shown vertices. Later tests send progress through a job's relays and cover objects without a
 * mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "engine/deform/noise_modifier.h"
#include "engine/render/mesh_primitives.h"
#include "game/jobs/framework/job_empty.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/jobs/surface/deformo_runtime_bulge.h"
#include "game/jobs/surface/deformo_runtime_events.h"
#include "game/jobs/surface/deformo_runtime_noise.h"
#include "game/jobs/surface/deformo_runtime_plio_collapse.h"
#include "game/jobs/surface/pf_plio_collapse.h"
#include "tests/game/jobs/surface/deformo_world.h"

namespace wb::test {
namespace {

// A bar 4 long along x, 0.2 wide, 40 squares a side: its middle row lies on
// the x axis.
std::shared_ptr<Mesh> Bar() {
    return std::make_shared<Mesh>(MakePlane(4.0f, 0.2f, 40));
}

// The vertex of the mesh nearest to p.
std::size_t Nearest(const std::vector<vec3>& points, const vec3& p) {
    // On a tie the earlier vertex wins. An empty list gives 0, so callers must pass at least one
    // point.
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (glm::distance(points[i], p) < glm::distance(points[best], p)) best = i;
    return best;
}

// Degrees the bar's centre line turned in the xy plane between its first and
// its last segment.
float Turn(const std::vector<vec3>& base, const std::vector<vec3>& bent) {
    // Vertices are looked up by their place in the flat bar and read from the bent one, so both
    // lists must have the same order. Columns lie 4 / 40 = 0.1 apart, which makes -2.0 and -1.9
    // neighbours at one end and 1.9 and 2.0 at the other.
    const auto at = [&](float x) { return bent[Nearest(base, vec3(x, 0, 0))]; };
    const vec3 first = at(-1.9f) - at(-2.0f);
    const vec3 last = at(2.0f) - at(1.9f);
    // The difference is not wrapped, which is enough for the angles from 0 to 90 used here.
    return glm::degrees(std::atan2(last.y, last.x) - std::atan2(first.y, first.x));
}

// Bends from 90 degrees at no progress to 0 at full progress. Both offsets are equal, so the blend
// leaves the place of the bend alone.
constexpr const char* kBend = R"({"name": "Bar", "components": [
    {"type": "MeshFilter"},
    {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "X", "_bendAngleBegin": 90, "_bendAngleEnd": 0,
        "_modifyOffsetBegin": [0, 0, 0], "_modifyOffsetEnd": [0, 0, 0]}}]})";

TEST(DeformoRuntimeBend, ProgressBlendsTheAngleAndTheMeshBendsAsTheModifierDefines) {
    struct Case {
        float progress;
        float angle;
    };
    // The angle is 90 + (0 - 90) * progress, so 0.25 gives 67.5. Progress outside 0 to 1 is held
    // to the nearer end: -0.5 gives 90 and 1.5 gives 0.
    for (const Case& c :
         {Case{0, 90}, Case{0.25f, 67.5f}, Case{0.5f, 45}, Case{1, 0}, Case{-0.5f, 90}, Case{1.5f, 0}}) {
        DeformoWorld env;
        GameObject* bar = env.Make(kBend);
        ASSERT_NE(bar, nullptr);
        const auto mesh = Bar();
        DeformoWorld::Show(*bar, mesh);
        auto* runtime = bar->GetComponent<DeformoRuntimeBend>();
        // Called twice on purpose, because more than one caller may set up the same runtime.
        runtime->AddModifier();
        runtime->AddModifier();
        ASSERT_EQ(bar->GetComponents<BendModifier>().size(), 1u) << "adding twice adds one bend";
        ASSERT_NE(runtime->Bend(), nullptr);
        EXPECT_EQ(runtime->Bend()->angle(), 90) << "the begin angle when added";

        // The same bend set by hand on a copy of the bar.
        GameObject& reference = env.world.CreateObject("Reference");
        DeformoWorld::Show(reference, mesh);
        reference.AddComponent<Deformable>();
        auto& bend = reference.AddComponent<BendModifier>();
        bend.SetAxis(DeformAxis::X);
        bend.SetAngle(c.angle);

        runtime->SetPercentage(c.progress);
        // The angle is already set at this point; the tick is what reshapes the two meshes before
        // they are read.
        env.Tick();
        EXPECT_FLOAT_EQ(runtime->Bend()->angle(), c.angle) << "progress " << c.progress;
        // Exact equality is wanted here, since both bars share one mesh and go through the same
        // modifier with the same settings.
        EXPECT_EQ(DeformoWorld::Shown(*bar), DeformoWorld::Shown(reference)) << "progress " << c.progress;
        // Spread evenly over the bar: the end segments' mid points are 3.9 of 4 apart.
        EXPECT_NEAR(Turn(mesh->Vertices(), DeformoWorld::Shown(*bar)), c.angle * 3.9f / 4.0f, 0.05f)
            << "progress " << c.progress;
    }
}

TEST(DeformoRuntimeBend, OverridingTheAnglesTurnsAnAddedBendToTheNewStart) {
    DeformoWorld env;
    GameObject* bar = env.Make(kBend);
    DeformoWorld::Show(*bar, Bar());
    auto* runtime = bar->GetComponent<DeformoRuntimeBend>();
    // With no modifier yet the new angles are just stored, and AddModifier picks up the 30 later.
    runtime->OverrideBendAngle(30, 60);
    EXPECT_EQ(runtime->Bend(), nullptr);
    runtime->AddModifier();
    EXPECT_EQ(runtime->Bend()->angle(), 30);
    // Now there is a bend, so the override moves it to the new start at once instead of waiting
    // for progress. Half of the way from -20 to 40 is then 10.
    runtime->OverrideBendAngle(-20, 40);
    EXPECT_EQ(runtime->Bend()->angle(), -20);
    runtime->SetPercentage(0.5f);
    EXPECT_FLOAT_EQ(runtime->Bend()->angle(), 10);
}

TEST(DeformoRuntimeBase, OnlyPairsWithDifferentEndsAreBlended) {
    DeformoWorld env;
    // Offset and rotation have different ends, while position and scale have equal ones, so one
    // call shows both behaviours.
    GameObject* part = env.Make(R"({"name": "Part", "components": [
        {"type": "MeshFilter"},
        {"type": "DeformoRuntimeNoise", "settings": {"_scale": 0.5, "_strength": [0, 0.1, 0],
            "_modifyOffsetBegin": [0, 0, 0], "_modifyOffsetEnd": [0, 1, 0],
            "_modifyGizmoPosBegin": [0.5, 0, 0], "_modifyGizmoPosEnd": [0.5, 0, 0],
            "_modifyGizmoRotBegin": [0, 0, 0], "_modifyGizmoRotEnd": [0, 90, 0],
            "_modifygizmoScaleBegin": [2, 2, 2], "_modifygizmoScaleEnd": [2, 2, 2]}}]})");
    DeformoWorld::Show(*part, Bar());
    auto* runtime = part->GetComponent<DeformoRuntimeNoise>();
    runtime->AddModifier();
    NoiseModifier* noise = runtime->Noise();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->gizmoPosition(), vec3(0.5f, 0, 0)) << "begin values copied when added";
    EXPECT_EQ(noise->gizmoScale(), vec3(2.0f));
    EXPECT_EQ(noise->scale(), 0.5f);
    EXPECT_EQ(noise->strength(), vec3(0, 0.1f, 0));

    // Values moved by hand stay where their pair's ends are equal.
    noise->SetGizmoPosition({1, 2, 3});
    // These values differ from the equal ends in the settings. If such a pair were blended too,
    // the next SetPercentage would put them back to 0.5 and 2.
    noise->SetGizmoScale({3, 3, 3});
    runtime->SetPercentage(0.5f);
    EXPECT_EQ(noise->offset(), vec3(0, 0.5f, 0));
    EXPECT_EQ(noise->gizmoRotation(), vec3(0, 45, 0));
    EXPECT_EQ(noise->gizmoPosition(), vec3(1, 2, 3));
    EXPECT_EQ(noise->gizmoScale(), vec3(3.0f));
    runtime->SetPercentage(7);
    EXPECT_EQ(noise->offset(), vec3(0, 1, 0)) << "progress held to 1";
    // Not a number passes through ordinary comparisons unnoticed, so it needs a case of its own;
    // the result is the begin value.
    runtime->SetPercentage(std::nanf(""));
    EXPECT_EQ(noise->offset(), vec3(0.0f)) << "no progress is none";
}

TEST(DeformoRuntimeBase, TheBaseBlendMovesTheRuntimesOwnModifierNotTheFirstOnTheMesh) {
    DeformoWorld env;
    GameObject* part = env.Make(R"({"name": "Part", "components": [
        {"type": "MeshFilter"},
        {"type": "DeformoRuntimeBend", "settings": {"_bendAngleBegin": 10, "_bendAngleEnd": 10}},
        {"type": "DeformoRuntimeNoise", "settings": {"_modifyGizmoPosBegin": [0, 0, 0],
                                                     "_modifyGizmoPosEnd": [0, 2, 0]}}]})");
    DeformoWorld::Show(*part, Bar());
    auto* bend = part->GetComponent<DeformoRuntimeBend>();
    auto* noise = part->GetComponent<DeformoRuntimeNoise>();
    // The bend is added first and so is the first modifier on the object. A blend that took the
    // first one it found would move the bend and leave the noise where it was.
    bend->AddModifier();
    noise->AddModifier();
    noise->SetPercentage(0.5f);
    EXPECT_EQ(noise->Noise()->gizmoPosition(), vec3(0, 1, 0));
    EXPECT_EQ(bend->Bend()->gizmoPosition(), vec3(0.0f));
}

TEST(DeformoRuntimeBulge, ProgressMovesOnlyTheAmountOfABulgeOnTheRuntimesObject) {
    DeformoWorld env;
    GameObject* part = env.Make(R"({"name": "Part", "components": [
        {"type": "MeshFilter"},
        {"type": "DeformoRuntimeBulge", "settings": {"_bulgeRadius": [0.1, 0.1, 0.1], "_bulgeFalloff": [2, 1, 1],
            "_bulgeLinkFalloff": false, "_radiusRangeFrom": [0, 0, 0], "_radiusRangeTo": [0.4, 0.2, 0.4],
            "_modifyOffsetBegin": [0, 0, 0], "_modifyOffsetEnd": [1, 0, 0]}}]})");
    const auto mesh = Bar();
    DeformoWorld::Show(*part, mesh);
    auto* runtime = part->GetComponent<DeformoRuntimeBulge>();
    // The call must do nothing and also leave nothing behind: the amount after AddModifier is the
    // 0.1 from _bulgeRadius, not the 0.2, 0.1, 0.2 that half progress would give.
    runtime->SetPercentage(0.5f);  // nothing to move yet
    runtime->AddModifier();
    BulgeModifier* bulge = runtime->Bulge();
    ASSERT_NE(bulge, nullptr);
    EXPECT_EQ(&bulge->gameObject(), part);
    EXPECT_EQ(bulge->amount(), vec3(0.1f));
    EXPECT_EQ(bulge->falloff(), vec3(2, 1, 1));
    EXPECT_FALSE(bulge->linkFalloff());

    struct Case {
        float progress;
        vec3 amount;
    };
    // Half of 0.4, 0.2, 0.4 is 0.2, 0.1, 0.2, and the other two cases are held to the ends of the
    // range. The offset has different ends in the settings and still stays at 0, unlike with the
    // noise runtime.
    for (const Case& c :
         {Case{0.5f, {0.2f, 0.1f, 0.2f}}, Case{-1, vec3(0.0f)}, Case{3, {0.4f, 0.2f, 0.4f}}}) {
        runtime->SetPercentage(c.progress);
        EXPECT_EQ(bulge->amount(), c.amount) << c.progress;
        EXPECT_EQ(bulge->offset(), vec3(0.0f)) << "the offset is not blended";
    }
    // The new range is used by the next SetPercentage, where a quarter of the way from 0 to 1
    // gives 0.25.
    runtime->SetBulgeRadiusRange(vec3(0.0f), vec3(1.0f));
    runtime->SetPercentage(0.25f);
    EXPECT_EQ(bulge->amount(), vec3(0.25f));
    env.Tick();
    EXPECT_NE(DeformoWorld::Shown(*part), mesh->Vertices()) << "the bulge reshapes the mesh";
}

// A dent of radius 1 around the origin on four points: at the centre, 0.5
// and 1.5 from it, and on the sphere.
class Dent : public ::testing::Test {
protected:
    // The mesh has to be in place before the tick, because the runtime sets up its modifier in
    // that first frame. The order of the four points matters, as the tests read them by index.
    void SetUp() override {
        part = env.Make(R"({"name": "Part", "components": [{"type": "MeshFilter"},
            {"type": "DeformoRuntimePlioCollapse", "settings": {"_offsetCollapse": [0, 0, 0], "_radius": 1}}]})");
        ASSERT_NE(part, nullptr);
        DeformoWorld::Show(*part, PointsMesh({vec3(0.0f), {0.5f, 0, 0}, {0, 0, -1.5f}, {0, 1, 0}}));
        runtime = part->GetComponent<DeformoRuntimePlioCollapse>();
        env.Tick();
    }
    // Fetches the shown points again on each call, so it must be used after the tick that follows
    // a change.
    const std::vector<vec3>& Points() const { return DeformoWorld::Shown(*part); }

    DeformoWorld env;
    GameObject* part = nullptr;
    DeformoRuntimePlioCollapse* runtime = nullptr;
};

TEST_F(Dent, ItAddsItselfInItsFirstFrameAndShowsTheFullDent) {
    ASSERT_NE(runtime->PlioCollapse(), nullptr);
    EXPECT_EQ(runtime->PlioCollapse()->CurrentCollapsePercentage(), 1);
    EXPECT_EQ(runtime->PlioCollapse()->CollapseRadius(), 1);
    // The runtime has already added its modifier by itself, so another call must not add a second
    // one.
    runtime->AddModifier();
    EXPECT_EQ(part->GetComponents<PfPlioCollapse>().size(), 1u);
}

TEST_F(Dent, ProgressPopsTheDentOutAndTheCentreStaysPut) {
    struct Case {
        float progress;
        float halfwayPointAt;  // where the point 0.5 from the centre ends up
    };
    // The dent fades as progress grows, at a strength of 1 - progress. The point at 0.5 is pushed
    // out to the radius of 1 by the full dent, goes half of that way to 0.75 at progress 0.5, and
    // is back at 0.5 when the dent is gone.
    for (const Case& c : {Case{0, 1}, Case{0.5f, 0.75f}, Case{1, 0.5f}, Case{-2, 1}, Case{2, 0.5f}}) {
        runtime->SetPercentage(c.progress);
        env.Tick();
        const std::vector<vec3>& p = Points();
        EXPECT_EQ(p[0], vec3(0.0f)) << "progress " << c.progress;
        EXPECT_FLOAT_EQ(p[1].x, c.halfwayPointAt) << "progress " << c.progress;
        EXPECT_EQ(p[2], vec3(0, 0, -1.5f)) << "outside the sphere nothing moves";
        EXPECT_EQ(p[3], vec3(0, 1, 0)) << "on the sphere already";
    }
}

TEST(PfPlioCollapse, ThePointAtTheCentreHasNoDirectionAndStays) {
    // MapPoint is tried directly on a modifier that belongs to no object, so no mesh or world is
    // needed.
    PfPlioCollapse dent;
    dent.SetCollapseOffset({1, 2, 3});
    dent.SetCollapseRadius(0.5f);
    dent.SetCurrentCollapsePercentage(1);
    // The way out from the centre would come from a vector of length 0, and normalising that gives
    // values that are not numbers. The point has to come back unchanged.
    const vec3 moved = dent.MapPoint({1, 2, 3}, {1, 2, 3});
    EXPECT_FALSE(std::isnan(moved.x) || std::isnan(moved.y) || std::isnan(moved.z));
    EXPECT_EQ(moved, vec3(1, 2, 3));
    // This point lies 0.25 above the centre and is pushed along the same line to the radius of
    // 0.5, so y goes from 2.25 to 2.5.
    EXPECT_EQ(dent.MapPoint({1, 2.25f, 3}, {1, 2.25f, 3}), vec3(1, 2.5f, 3));
    dent.SetCurrentCollapsePercentage(4);
    EXPECT_EQ(dent.CurrentCollapsePercentage(), 1);
    // The curve set before stays in use, so the modifier is not left without one.
    dent.SetCurveAlongDistance(AnimationCurve());
    EXPECT_FALSE(dent.CurveAlongDistance().empty()) << "a curve without keys is ignored";
}

TEST(DeformoRuntime, AJobsProgressReachesItsRuntimesThroughTheRelaysOnItsObject) {
    DeformoWorld env;
    // The first collapse relay has no target on purpose and stands before the one that has, to
    // show that it does not end the round.
    GameObject* level = env.Make(R"({"name": "Level", "children": [
        {"name": "Part", "components": [{"type": "MeshFilter"},
            {"type": "DeformoRuntimeBulge", "settings": {"_radiusRangeFrom": [0, 0, 0], "_radiusRangeTo": [1, 1, 1]}},
            {"type": "DeformoRuntimePlioCollapse", "settings": {"_radius": 0.5}}]},
        {"name": "Job", "components": [{"type": "JobEmpty", "settings": {"_emptyTool": true}},
            {"type": "DeformoRuntimeEventBulge", "settings": {"_bulge": {"object": "Part"}}},
            {"type": "DeformoRuntimeEventCollapse"},
            {"type": "DeformoRuntimeEventCollapse", "settings": {"_collapse": {"object": "Part"}}}]}]})");
    ASSERT_NE(level, nullptr);
    GameObject& part = *level->FindChild("Part");
    DeformoWorld::Show(part, Bar());
    // No furniture is there to set the bulge up, so the test does it; the dent adds itself during
    // the tick below.
    part.GetComponent<DeformoRuntimeBulge>()->AddModifier();
    env.Tick();
    JobEmpty& job = *level->FindChild("Job")->GetComponent<JobEmpty>();
    // The same 0.25 reads differently at the two ends: the bulge grows from 0 to 0.25, while the
    // dent goes down from 1 to 0.75.
    job.OnJobProgress(0.25f);
    EXPECT_EQ(part.GetComponent<DeformoRuntimeBulge>()->Bulge()->amount(), vec3(0.25f));
    EXPECT_EQ(part.GetComponent<PfPlioCollapse>()->CurrentCollapsePercentage(), 0.75f)
        << "the relay without a target is skipped, the next one still told";
}

TEST(DeformoRuntime, WithoutAMeshFilterNothingIsSetUp) {
    DeformoWorld env;
    GameObject* part = env.Make(R"({"name": "Part", "components": [
        {"type": "DeformoRuntimeBend", "settings": {"_bendAngleBegin": 90}},
        {"type": "DeformoRuntimeBulge"}, {"type": "DeformoRuntimeNoise"}, {"type": "DeformoRuntimePlioCollapse"}]})");
    ASSERT_NE(part, nullptr);
    // Fetching by the base type reaches all four runtimes in one loop.
    for (DeformoRuntimeBase* runtime : part->GetComponents<DeformoRuntimeBase>()) {
        runtime->AddModifier();
        runtime->SetPercentage(0.5f);
        EXPECT_EQ(runtime->ModifyObject(), nullptr);
    }
    // The dent tries to add itself in its first frame, so the checks for modifiers come after a
    // tick.
    env.Tick();
    EXPECT_EQ(part->GetComponent<Modifier>(), nullptr);
    EXPECT_EQ(part->GetComponent<Deformable>(), nullptr);
}

TEST(DeformoRuntime, FurnitureSetsUpTheRuntimesOfItsTreeBeforeItsFirstFrame) {
    DeformoWorld env;
    GameObject* stool = env.Make(R"({"name": "Stool", "components": [{"type": "PfFurnitureBase"}],
        "children": [{"name": "Seat", "components": [{"type": "MeshFilter"},
            {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "X", "_bendAngleBegin": 30}}]}]})");
    ASSERT_NE(stool, nullptr);
    GameObject& seat = *stool->FindChild("Seat");
    DeformoWorld::Show(seat, Bar());
    // Nothing is added when the object is made, which leaves time to put the mesh on it before the
    // first frame.
    EXPECT_EQ(seat.GetComponent<BendModifier>(), nullptr);
    env.Tick();
    // The count also shows that the furniture reached a runtime on a child and not just on its own
    // object.
    ASSERT_EQ(seat.GetComponents<BendModifier>().size(), 1u) << "added once, by the furniture";
    EXPECT_EQ(seat.GetComponent<BendModifier>()->angle(), 30);
}

}  // namespace
}  // namespace wb::test
