/*
 * Checks VertexModifier, which lets a modifier be written as one function per vertex, with
 * PullBack as the sample. Apply hands Map the index and current position of each vertex, and Map
 * asks BasePosition for the original, both in the modifier's own space. The tests run it alone,
 * under a moved and scaled gizmo, and in a Deformable's stack after a bulge.
 */
#include "engine/deform/vertex_modifier.h"

#include <gtest/gtest.h>

#include "engine/deform/bulge_modifier.h"
#include "engine/deform/deformable.h"
#include "engine/render/mesh_primitives.h"
#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

// Pulls every vertex part of the way back to where it was before the
// stack: what a game modifier that undoes a dent would do.
class PullBack final : public VertexModifier {
    WB_COMPONENT(PullBack)

    float share = 0.5f;
    // Setting the value through Change is what the stack test relies on to get a new evaluation.
    void SetShare(float s) { Change(share, s); }

    // Mutable because Map is const and still has to count its calls.
    mutable int calls = 0;

    std::string_view modifierName() const override { return "Pull Back"; }
    std::string_view helpPage() const override { return "PullBack.htm"; }

protected:
    vec3 Map(int index, const vec3& current) const override {
        ++calls;
        return glm::mix(current, BasePosition(index), share);
    }
};

TEST(VertexModifier, MapsEachVertexFromItsCurrentAndItsBasePosition) {
    const std::vector<vec3> base{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    std::vector<vec3> current{{2, 0, 0}, {0, 4, 0}, {0, 0, 6}};
    PullBack pull;
    pull.Apply(current, base);
    EXPECT_EQ(pull.calls, 3);
    EXPECT_EQ(current, (std::vector<vec3>{{1.5f, 0, 0}, {0, 3, 0}, {0, 0, 4.5f}}));
}

TEST(VertexModifier, WorksInItsOwnSpaceLikeEveryModifier) {
    const std::vector<vec3> base{{1, 0, 0}};
    std::vector<vec3> current{{3, 0, 0}};
    PullBack pull;
    pull.SetGizmoPosition({10, 0, 0});
    pull.SetGizmoScale({2, 2, 2});
    pull.Apply(current, base);
    // In gizmo space the current x is (3 - 10) / 2 = -3.5 and the base x is -4.5. Halfway is -4,
    // which maps back to -4 * 2 + 10 = 2.
    EXPECT_NEAR(current[0].x, 2.0f, 1e-5f);
}

TEST(VertexModifier, RunsInTheStackAfterTheModifiersBeforeIt) {
    World world;
    auto sphere = std::make_shared<Mesh>(MakeSphere(0.5f, 16, 8));
    Deformable& deformable = AddDeformed(world, sphere);
    auto& bulge = deformable.gameObject().AddComponent<BulgeModifier>();
    bulge.SetAmount({0.2f, 0.2f, 0.2f});
    auto& pull = deformable.gameObject().AddComponent<PullBack>();
    Frame(world);
    const auto& points = deformable.deformedMesh()->Vertices();
    // The bulge takes the radius from 0.5 to 0.7, and pulling back half of the way leaves 0.6.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(glm::length(points[i]), 0.6f, 1e-5f);

    // A changed setting of the game's modifier evaluates the stack again.
    const auto before = deformable.evaluationCount();
    pull.SetShare(1.0f);
    Frame(world);
    EXPECT_EQ(deformable.evaluationCount(), before + 1);
    EXPECT_EQ(deformable.deformedMesh()->Vertices(), sphere->Vertices());
}

TEST(Modifier, NamesItself) {
    PullBack pull;
    EXPECT_EQ(pull.modifierName(), "Pull Back");
    EXPECT_EQ(pull.helpPage(), "PullBack.htm");
    EXPECT_EQ(BulgeModifier().modifierName(), "Bulge");
    EXPECT_EQ(BulgeModifier().helpPage(), "");
}

}  // namespace
}  // namespace wb::test
