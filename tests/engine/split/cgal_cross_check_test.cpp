// The split's part B against CGAL's clip of the same closed mesh.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh_primitives.h"
#include "engine/split/hull.h"
#include "tests/engine/split/cgal_clip.h"
#include "tests/engine/split/split_test_shapes.h"

namespace wb {
namespace {

// The mesh is built by `make` inside the test body, so listing the cases builds none.
struct CrossCase {
    const char* name;
    std::function<Mesh()> make;
    vec3 point, normal;
};

// GoogleTest finds this by argument lookup and prints the name for a failing case.
void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitAgainstCgal : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SplitAgainstCgal, SameVolumes) {
    const CrossCase& c = GetParam();
    const Mesh mesh = c.make();
    const SplitResult r = Hull::FromMesh(mesh).Split(c.point, c.normal);
    ASSERT_FALSE(r.b.IsEmpty());
    // A second mesh, because CgalClip cuts it in place while `mesh` is still needed whole below.
    testing::CgalMesh reference = testing::ToCgalMesh(mesh);
    // Clipping as a volume needs a closed surface, so a bad conversion stops here and is not taken
    // for a wrong volume.
    ASSERT_TRUE(CGAL::is_closed(reference));
    ASSERT_TRUE(testing::CgalClip(reference, c.point, c.normal));
    const double expected = testing::CgalVolume(reference);
    EXPECT_NEAR(SignedVolume(r.b.GetMesh()), expected, 1e-5 * expected);
    // CGAL yields only part B, so A is checked against the rest of the whole, with a tolerance
    // relative to the whole.
    EXPECT_NEAR(SignedVolume(r.a.GetMesh()), SignedVolume(mesh) - expected, 1e-5 * SignedVolume(mesh));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitAgainstCgal,
    ::testing::Values(
        CrossCase{"sphere", [] { return MakeSphere(1.0f, 40, 20); }, {0.1f, 0.2f, 0}, {0.2f, 1, 0.4f}},
        CrossCase{"torus", [] { return MakeTorus(1.0f, 0.3f, 60, 30); }, {0, 0.05f, 0}, {0.3f, 1, 0.2f}},
        CrossCase{"L bar", [] { return testing::MakeLBar(); }, {0.7f, 0.7f, 0.1f}, {1, 0.6f, 0.3f}},
        CrossCase{"capsule", [] { return MakeCapsule(0.5f, 2.0f, 24, 6); }, {0, 0.3f, 0}, {0, 1, 0}}));

}  // namespace
}  // namespace wb
