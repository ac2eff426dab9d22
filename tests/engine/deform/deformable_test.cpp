/*
 * Covers a Deformable that is given its source mesh directly: when it evaluates, which mesh it
 * changes and what counts as a new base. Tests add modifiers to the same object, tick the world
 * with Frame and read deformedMesh, while evaluationCount tells whether the stack ran at all.
 * Evaluation starts from the undeformed base, so a new angle replaces the old one and does not add
 * to it. Towards the end, extreme settings are sent through the stack to check that positions and
 * normals stay finite, and the registry is asked for the components by name.
 */
#include "engine/deform/deformable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/component_registry.h"
#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "engine/deform/noise_modifier.h"
#include "engine/deform/register_deform_components.h"
#include "engine/render/mesh_primitives.h"
#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

// Drives a bend from one angle to another by a progress value, the way a
// repair shows its progress.
class BendDriver final : public Component {
    WB_COMPONENT(BendDriver)

    void Fields(FieldVisitor& v) override {
        v("bend", bend);
        v("from", from);
        v("to", to);
        v("progress", progress);
    }

    Ref<BendModifier> bend;
    float from = 90.0f;
    float to = 0.0f;
    float progress = 0.0f;

protected:
    void OnUpdate() override {
        // A linear blend: from 90 to 0 at progress 0.25 gives 90 + (0 - 90) * 0.25 = 67.5.
        // Progress is not clamped, so values outside 0 to 1 go past the end angles. While no bend
        // is set, the update does nothing.
        if (BendModifier* b = bend.get()) b->SetAngle(from + (to - from) * progress);
    }
};

class BendDriven : public ::testing::TestWithParam<std::pair<float, float>> {};

TEST_P(BendDriven, AnAngleAnimatedFromNinetyToZeroFollowsTheProgress) {
    const auto [progress, expected] = GetParam();
    World world;
    Deformable& deformable = AddDeformed(world, Strip());
    auto& bend = deformable.gameObject().AddComponent<BendModifier>();
    auto& driver = deformable.gameObject().AddComponent<BendDriver>();
    driver.bend = bend;
    Frame(world);
    EXPECT_NEAR(EndTurn(*deformable.deformedMesh()), 90.0f, 1e-2f);
    driver.progress = progress;
    // One frame has to be enough. The driver sets the angle during the tick, so the deformation
    // must run after component updates within the same tick, or the mesh would lag a frame behind.
    Frame(world);
    EXPECT_NEAR(EndTurn(*deformable.deformedMesh()), expected, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Progress, BendDriven,
                         ::testing::Values(std::pair{0.0f, 90.0f}, std::pair{0.25f, 67.5f},
                                           std::pair{0.5f, 45.0f}, std::pair{1.0f, 0.0f}));

TEST(Deformable, EvaluatesOnlyWhenSomethingChanged) {
    World world;
    auto source = Strip();
    Deformable& deformable = AddDeformed(world, source);
    GameObject& object = deformable.gameObject();
    auto& bend = object.AddComponent<BendModifier>();
    // Filled in by the step that adds the modifier and used by the one that destroys it.
    BulgeModifier* bulge = nullptr;

    struct Step {
        const char* name;
        std::function<void()> act;
        // Whether the frame after act must run the stack, and then exactly once, however many
        // settings were changed.
        bool evaluates;
    };
    // The steps share one object and run in order, each building on the state the earlier ones
    // left, so they cannot be reordered freely. The first frame evaluates even though the bend's
    // angle is still zero. Destroying a modifier costs one evaluation, and the frame after it must
    // be quiet again.
    const Step steps[] = {
        {"first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"still nothing", [] {}, false},
        {"a setting set to the value it has", [&] { bend.SetAngle(0.0f); }, false},
        {"several settings in one frame", [&] { bend.SetAngle(30.0f), bend.SetDirection(10.0f); }, true},
        {"after that, nothing", [] {}, false},
        {"a modifier disabled", [&] { bend.SetEnabled(false); }, true},
        {"and enabled again", [&] { bend.SetEnabled(true); }, true},
        {"a modifier added", [&] { bulge = &object.AddComponent<BulgeModifier>(); }, true},
        {"a modifier destroyed", [&] { world.Destroy(*bulge); }, true},
        {"the frame after the destroy", [] {}, false},
        {"a base of the wrong size", [&] { EXPECT_FALSE(deformable.SetBase({vec3(0.0f)})); }, false},
        {"a new base",
         [&] {
             // A base needs as many positions as the source has vertices. The single point in the
             // step before is refused and must not cause an evaluation either.
             std::vector<vec3> moved = source->Vertices();
             for (vec3& p : moved) p.y += 1.0f;
             EXPECT_TRUE(deformable.SetBase(moved));
         },
         true},
        {"a new source mesh", [&] { deformable.SetSourceMesh(Strip()); }, true},
        {"normals switched off", [&] { deformable.SetRecalculateNormals(false); }, true},
    };
    std::uint64_t expected = 0;
    for (const Step& step : steps) {
        step.act();
        Frame(world);
        // The count is cumulative, so both a missed evaluation and a second one in the same frame
        // fail the comparison for this step.
        if (step.evaluates) ++expected;
        EXPECT_EQ(deformable.evaluationCount(), expected) << step.name;
    }
}

TEST(Deformable, ADisabledOrSecondHostDoesNotEvaluate) {
    World world;
    Deformable& deformable = AddDeformed(world, Strip());
    auto& bend = deformable.gameObject().AddComponent<BendModifier>();
    Deformable& second = deformable.gameObject().AddComponent<Deformable>();
    // Having a mesh of its own does not help the second host; it shares the object, and so the
    // modifiers, with the first.
    second.SetSourceMesh(Strip());
    Frame(world);
    EXPECT_EQ(deformable.evaluationCount(), 1u);
    EXPECT_EQ(second.evaluationCount(), 0u) << "only the first host of an object runs its stack";

    deformable.SetEnabled(false);
    // Changed while the host is disabled. Nothing runs then, but the change is not lost: enabling
    // the host again brings a single evaluation that picks up the 40 degrees.
    bend.SetAngle(40.0f);
    Frame(world);
    EXPECT_EQ(deformable.evaluationCount(), 1u);
    deformable.SetEnabled(true);
    Frame(world);
    EXPECT_EQ(deformable.evaluationCount(), 2u);
    EXPECT_NEAR(EndTurn(*deformable.deformedMesh()), 40.0f, 1e-2f);
}

TEST(Deformable, DeformsItsOwnCopyAndLeavesTheSourceAndBase) {
    World world;
    auto source = Strip();
    const std::vector<vec3> before = source->Vertices();
    Deformable& deformable = AddDeformed(world, source);
    auto& bulge = deformable.gameObject().AddComponent<BulgeModifier>();
    bulge.SetAmount({0.1f, 0.1f, 0.1f});
    auto& noise = deformable.gameObject().AddComponent<NoiseModifier>();
    noise.SetStrength({0.02f, 0.02f, 0.02f});
    noise.SetScale(0.2f);
    Frame(world);
    const auto& deformed = deformable.deformedMesh();
    ASSERT_NE(deformed, nullptr);
    EXPECT_NE(deformed.get(), source.get());
    // Proves that the modifiers moved something, so that the unchanged source and base below mean
    // more than an idle stack.
    EXPECT_NE(deformed->Vertices(), before);
    EXPECT_EQ(source->Vertices(), before) << "the source mesh is shared and never changed";
    EXPECT_EQ(std::vector<vec3>(deformable.baseVertices().begin(), deformable.baseVertices().end()), before);
    // Deformation moves vertices and leaves the way they are connected alone.
    EXPECT_EQ(deformed->Triangles(0), source->Triangles(0));

    // The same stack on another object gives the same shape.
    Deformable& twin = AddDeformed(world, source, "twin");
    auto& twinBulge = twin.gameObject().AddComponent<BulgeModifier>();
    twinBulge.SetAmount({0.1f, 0.1f, 0.1f});
    auto& twinNoise = twin.gameObject().AddComponent<NoiseModifier>();
    twinNoise.SetStrength({0.02f, 0.02f, 0.02f});
    twinNoise.SetScale(0.2f);
    Frame(world);
    // The noise has to be repeatable: the twin is evaluated for the first time a frame later, on
    // another object, and must still match exactly.
    EXPECT_EQ(twin.deformedMesh()->Vertices(), deformed->Vertices());
}

TEST(Deformable, BoundsFollowTheDeformedShape) {
    World world;
    Deformable& deformable = AddDeformed(world, Strip());
    deformable.gameObject().AddComponent<BendModifier>().SetAngle(90.0f);
    Frame(world);
    const Bounds& b = deformable.deformedMesh()->GetBounds();
    const float radius = 2.0f / (kPi / 2.0f);
    // The far end now lies across z, at x = radius.
    EXPECT_NEAR(b.max.x, radius, 1e-3f);
    // The strip's half width of 0.05 pointed along x and, after the quarter turn, lies along z. It
    // therefore adds to the height of the centre line: 1.273 + 0.05 = 1.323.
    EXPECT_NEAR(b.max.z, radius + 0.05f, 1e-3f);
}

TEST(Deformable, ACloneDeformsIndependently) {
    World world;
    auto source = Strip();
    const std::vector<vec3> before = source->Vertices();
    Deformable& original = AddDeformed(world, source);
    auto& bend = original.gameObject().AddComponent<BendModifier>();
    bend.SetAngle(90.0f);
    Frame(world);

    // Cloned after the original has been evaluated, when a bent mesh already exists that could be
    // mistaken for the copy's base.
    GameObject& copy = world.Instantiate(original.gameObject());
    Deformable* copied = copy.GetComponent<Deformable>();
    BendModifier* copiedBend = copy.GetComponent<BendModifier>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copiedBend, nullptr);
    Frame(world);
    ASSERT_NE(copied->deformedMesh(), nullptr);
    EXPECT_NE(copied->deformedMesh(), original.deformedMesh()) << "each object has its own deformed mesh";
    EXPECT_EQ(copied->deformedMesh()->Vertices(), original.deformedMesh()->Vertices())
        << "the copy starts from the same base, not from the bent shape";

    copiedBend->SetAngle(30.0f);
    Frame(world);
    EXPECT_NEAR(EndTurn(*copied->deformedMesh()), 30.0f, 1e-2f);
    EXPECT_NEAR(EndTurn(*original.deformedMesh()), 90.0f, 1e-2f);
    // This time the original changes and the copy must stay as it is, the opposite of the step
    // before, so sharing in either direction would be caught.
    bend.SetAngle(45.0f);
    Frame(world);
    EXPECT_NEAR(EndTurn(*original.deformedMesh()), 45.0f, 1e-2f);
    EXPECT_NEAR(EndTurn(*copied->deformedMesh()), 30.0f, 1e-2f);
    EXPECT_EQ(source->Vertices(), before);
}

TEST(Deformable, ANewSourceBecomesTheBase) {
    World world;
    Deformable& deformable = AddDeformed(world, Strip());
    deformable.gameObject().AddComponent<BendModifier>().SetAngle(90.0f);
    Frame(world);
    // Kept by value so that the old mesh stays alive and the replacement cannot turn up at the
    // same address.
    const auto firstMesh = deformable.deformedMesh();
    // A shorter piece, as a split leaves behind.
    auto piece = std::make_shared<Mesh>(MakeStrip(1.0f, kStations));
    deformable.SetSourceMesh(piece);
    Frame(world);
    EXPECT_NE(deformable.deformedMesh(), firstMesh);
    EXPECT_EQ(deformable.baseVertices().size(), piece->VertexCount());
    // The piece has as many vertices as the first strip but half the length, so only the shape
    // tells them apart: its end lies at x = 0.637, not 1.273.
    EXPECT_NEAR(deformable.deformedMesh()->Vertices()[StripVertex(kStations, 1)].x, 1.0f / (kPi / 2.0f),
                1e-4f);
    // Clearing the source drops the deformed mesh and the base together, so callers have to expect
    // a null mesh.
    deformable.SetSourceMesh(nullptr);
    Frame(world);
    EXPECT_EQ(deformable.deformedMesh(), nullptr);
    EXPECT_TRUE(deformable.baseVertices().empty());
}

TEST(Deformable, PositionsWrittenFromOutsideAreReplacedUnlessTheMeshWasRebuilt) {
    World world;
    Deformable& deformable = AddDeformed(world, Strip());
    deformable.gameObject().AddComponent<BendModifier>().SetAngle(90.0f);
    Frame(world);
    // This reference is used across several frames, which relies on the Deformable writing into
    // the same mesh and not replacing it.
    Mesh& mesh = *deformable.deformedMesh();
    const std::vector<vec3> bent = mesh.Vertices();

    // With an unchanged vertex count the written positions are not taken as a new base. The next
    // frame overwrites them with the bent shape, although no setting has changed.
    mesh.SetVertices(std::vector<vec3>(bent.size(), vec3(0.0f)));
    Frame(world);
    EXPECT_EQ(mesh.Vertices(), bent);

    // A rebuilt mesh with another vertex count is the new base.
    const std::vector<vec3> rebuilt{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    mesh.SetVertices(rebuilt);
    Frame(world);
    EXPECT_EQ(std::vector<vec3>(deformable.baseVertices().begin(), deformable.baseVertices().end()), rebuilt);
    // The third point, at height 2, is bent by 90 degrees from its rebuilt position and lands at x
    // = 1.273. The rebuilt points thus served as the undeformed shape.
    EXPECT_NEAR(mesh.Vertices()[2].x, 2.0f / (kPi / 2.0f), 1e-4f);
}

TEST(Deformable, AnUnmovedShapeKeepsTheSourceNormals) {
    World world;
    auto source = Strip();
    // Authored normals that a recomputation would not give.
    source->SetNormals(std::vector<vec3>(source->VertexCount(), glm::normalize(vec3(0, 1, 1))));
    Deformable& deformable = AddDeformed(world, source);
    auto& bend = deformable.gameObject().AddComponent<BendModifier>();
    Frame(world);
    // An angle of zero moves nothing, so the source's normals are kept. The strip lies flat in the
    // xz plane, and recomputed normals would run along y instead of tilting towards z.
    EXPECT_EQ(deformable.deformedMesh()->Normals(), source->Normals());
    bend.SetAngle(60.0f);
    Frame(world);
    EXPECT_NE(deformable.deformedMesh()->Normals(), source->Normals());
    bend.SetAngle(0.0f);
    Frame(world);
    // Returning to zero has to bring back the source's normals, neither leaving those of the 60
    // degree shape nor computing new ones.
    EXPECT_EQ(deformable.deformedMesh()->Normals(), source->Normals());
}

TEST(Deformable, CanBeEvaluatedBeforeItsFirstFrame) {
    World world;
    Deformable& deformable = AddDeformed(world, Strip());
    deformable.gameObject().AddComponent<BendModifier>().SetAngle(90.0f);
    ASSERT_NE(deformable.deformedMesh(), nullptr) << "available to a renderer at once";
    // Runs the stack without waiting for a tick. The pending changes then count as handled, or the
    // Refresh below would do the same work again.
    deformable.Evaluate();
    EXPECT_NEAR(EndTurn(*deformable.deformedMesh()), 90.0f, 1e-2f);
    EXPECT_FALSE(deformable.Refresh()) << "nothing changed since";
}

struct NormalsCase {
    const char* name;
    // Adds and sets modifiers on an object that already has a Deformable showing a sphere of
    // radius 0.5.
    std::function<void(GameObject&)> setUp;
};

void PrintTo(const NormalsCase& c, std::ostream* os) {
    *os << c.name;
}

class DeformedNormals : public ::testing::TestWithParam<NormalsCase> {};

TEST_P(DeformedNormals, AreFiniteUnitVectors) {
    World world;
    Deformable& deformable = AddDeformed(world, std::make_shared<Mesh>(MakeSphere(0.5f, 24, 12)));
    GetParam().setUp(deformable.gameObject());
    Frame(world);
    const Mesh& mesh = *deformable.deformedMesh();
    ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
    // ASSERT stops at the first bad vector, so a broken mesh gives one message and not one for
    // each vertex.
    for (const vec3& n : mesh.Normals()) {
        ASSERT_TRUE(Finite(n));
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    for (const vec3& p : mesh.Vertices()) ASSERT_TRUE(Finite(p));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DeformedNormals,
    ::testing::Values(
        NormalsCase{"bend_stack_of_three",
                    [](GameObject& o) {
                        o.AddComponent<BendModifier>().SetAngle(90.0f);
                        o.AddComponent<BulgeModifier>().SetAmount({0.1f, 0.1f, 0.1f});
                        auto& n = o.AddComponent<NoiseModifier>();
                        n.SetStrength({0.05f, 0.05f, 0.05f});
                        n.SetScale(0.1f);
                        n.SetFractal(true);
                    }},
        NormalsCase{"bend_wound_twice_round",
                    [](GameObject& o) { o.AddComponent<BendModifier>().SetAngle(720.0f); }},
        NormalsCase{"bend_about_a_point_stretch",
                    [](GameObject& o) {
                        auto& b = o.AddComponent<BendModifier>();
                        b.SetAngle(90.0f);
                        // Over a stretch this short, 90 degrees mean a radius of about 0.000006,
                        // tiny against the sphere. Nearly all the turn falls on a single plane,
                        // where the mesh folds sharply.
                        b.SetLimits(true, 0.0f, 1e-5f);
                    }},
        NormalsCase{"bulge_collapsing_everything_to_the_centre",
                    [](GameObject& o) {
                        // At full strength, -0.5 brings a vertex of this sphere, whose radius is
                        // 0.5, right to the centre. Triangles without area give no direction for a
                        // normal, yet unit vectors are still required.
                        o.AddComponent<BulgeModifier>().SetAmount({-0.5f, -0.5f, -0.5f});
                    }},
        NormalsCase{"flattening_gizmo",
                    [](GameObject& o) {
                        auto& b = o.AddComponent<BulgeModifier>();
                        b.SetAmount({0.1f, 0.1f, 0.1f});
                        // The inverse of such a scale is a factor of a million, so going into the
                        // flattened space and back can blow up small rounding errors.
                        b.SetGizmoScale({1e-6f, 1.0f, 1.0f});
                    }},
        NormalsCase{"huge_noise",
                    [](GameObject& o) {
                        auto& n = o.AddComponent<NoiseModifier>();
                        // Strengths of 10000 against a sphere of radius 0.5 can leave triangles
                        // with extremely long edges; their normals must still come out finite and
                        // of length 1.
                        n.SetStrength({1e4f, 1e4f, 1e4f});
                        n.SetScale(1e-4f);
                    }},
        NormalsCase{
            "non_finite_settings",
            [](GameObject& o) {
                // One non-finite value goes into each of the three modifiers, and the case is held
                // to the same checks as the others: none of it may reach the vertices or normals.
                o.AddComponent<BendModifier>().SetAngle(std::nanf(""));
                o.AddComponent<BulgeModifier>().SetOffset({std::numeric_limits<float>::infinity(), 0, 0});
                o.AddComponent<NoiseModifier>().SetPhase(std::nanf(""));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Deformable, RegisteredComponentsCanBeMadeByName) {
    ComponentRegistry registry;
    RegisterDeformComponents(registry);
    // Templates refer to component types by such strings, so the name a type is registered under
    // and its typeName have to agree, and renaming one would break the templates that use it.
    for (const char* name : {"Deformable", "BendModifier", "BulgeModifier", "NoiseModifier"}) {
        auto made = registry.Create(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->typeName(), name);
    }
}

}  // namespace
}  // namespace wb::test
