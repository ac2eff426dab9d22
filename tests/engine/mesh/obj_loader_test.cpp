/*
 * Checks OBJ reading and writing in two ways: meshes are written with WriteObj and read back, and
 * short hand-written texts are parsed to pin down indices, groups and error messages. ParseObj
 * takes text and LoadObj takes a path; both return an ObjResult, whose Ok must be checked before
 * its mesh is used.
 */
#include "engine/render/obj_loader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_topology.h"

namespace wb {
namespace {

// Floats are compared exactly, so the writer has to print enough digits to restore each value.
// Tangents are left out of the comparison. A failed ASSERT here leaves only this helper, not the
// calling test.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.Vertices(), b.Vertices());
    EXPECT_EQ(a.Uv0(), b.Uv0());
    EXPECT_EQ(a.Normals(), b.Normals());
    EXPECT_EQ(a.Colors(), b.Colors());
    ASSERT_EQ(a.SubMeshCount(), b.SubMeshCount());
    for (int s = 0; s < a.SubMeshCount(); ++s) EXPECT_EQ(a.Triangles(s), b.Triangles(s)) << "sub-mesh " << s;
}

TEST(ObjLoader, WriteThenReadGivesTheSameMesh) {
    Mesh m = MakeSphere(0.7f, 9, 5);
    // Awkward floats and a second sub-mesh.
    std::vector<vec3> v = m.Vertices();
    // One third has no finite decimal form, and the other two values are very small and fairly
    // large, which tests the digits and exponents written.
    v[3] = vec3(1.0f / 3.0f, -1e-30f, 123456.789f);
    m.SetVertices(v);
    auto tris = m.Triangles(0);
    // The cut at 30 indices is a multiple of three, so ten whole triangles stay in sub-mesh 0. The
    // list was copied above, so replacing the mesh's own indices does not disturb it.
    m.SetTriangles(std::vector<std::uint32_t>(tris.begin(), tris.begin() + 30), 0);
    m.SetTriangles(std::vector<std::uint32_t>(tris.begin() + 30, tris.end()), 1);
    std::vector<Color> colors(m.VertexCount(), Color(0.25f, 0.5f, 0.75f, 0.1f));
    m.SetColors(colors);

    const ObjResult back = ParseObj(WriteObj(m));
    ASSERT_TRUE(back.Ok()) << back.error;
    ExpectSameMesh(m, back.mesh);
    // OBJ has no tangent record, so the reader has to produce them itself; only their count is
    // checked.
    EXPECT_EQ(back.mesh.Tangents().size(), m.VertexCount());
}

TEST(ObjLoader, RoundTripThroughAFile) {
    const Mesh m = MakeCapsule(0.3f, 1.5f, 12, 4);
    // The process id keeps test processes running side by side from using the same file.
    const auto path =
        std::filesystem::temp_directory_path() / ("wb_obj_round_trip_" + std::to_string(::getpid()) + ".obj");
    {
        // The enclosing block closes the stream, which flushes the text to disk before LoadObj
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out << WriteObj(m);
    }
    const ObjResult back = LoadObj(path);
    // Removed before the assertions, so a failed one does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back.Ok()) << back.error;
    ExpectSameMesh(m, back.mesh);
    EXPECT_TRUE(AnalyzeTopology(back.mesh).ClosedAndOriented());
}

TEST(ObjLoader, KeepsTheFileVertexOrderAndFansPolygons) {
    const ObjResult r = ParseObj(R"(# a square and a pentagon, no texture, no normals
v 0 0 0
v 9 9 9
v 1 0 0
v 1 1 0
v 0 1 0
v 2 0 0
v 3 0 0
v 3 1 0
v 2.5 2 0
v 2 1 0
f 1 3 4 5
f -5 -4 -3 -2 -1
)");
    ASSERT_TRUE(r.Ok()) << r.error;
    const Mesh& m = r.mesh;
    ASSERT_EQ(m.VertexCount(), 10u);  // the unused vertex 2 stays where it is
    EXPECT_EQ(m.Vertices()[1], vec3(9, 9, 9));
    EXPECT_EQ(m.Vertices()[8], vec3(2.5f, 2, 0));
    EXPECT_EQ(m.SubMeshCount(), 1);
    // Polygons fan out from their first corner, with indices turned zero-based: 1 3 4 5 becomes
    // 0,2,3 and 0,3,4. Negative indices count back from the latest vertex, so with ten vertices -5
    // is index 5 and -1 is index 9.
    EXPECT_EQ(m.Triangles(0), (std::vector<std::uint32_t>{0, 2, 3, 0, 3, 4, 5, 6, 7, 5, 7, 8, 5, 8, 9}));
    EXPECT_TRUE(m.Uv0().empty());
    ASSERT_EQ(m.Normals().size(), 10u);
    EXPECT_EQ(m.Normals()[0], vec3(0, 0, 1));
}

TEST(ObjLoader, GroupsBecomeSubMeshesAndSplitVerticesGoAtTheEnd) {
    const ObjResult r = ParseObj(R"(
v 0 0 0
v 1 0 0
v 0 1 0
v 0 0 1
vt 0 0
vt 1 0
vt 0 1
vt 0.5 0.5
vn 0 0 1
vn 0 1 0
f 1/1/1 2/2/1 3/3/1
g lid
f 1/4/2 4/1/2 2/2/2
g base
f 2//1 4//1 3//1
g lid
f 3/3/1 4/4/1 1/1/1
)");
    ASSERT_TRUE(r.Ok()) << r.error;
    const Mesh& m = r.mesh;
    ASSERT_EQ(m.SubMeshCount(), 3);  // default, lid, base
    // Vertex 1 (index 0) is first used with vt 1/vn 1; with vt 4/vn 2 it needs a
    // copy. Six such copies follow the four file vertices.
    ASSERT_EQ(m.VertexCount(), 4u + 6u);
    EXPECT_EQ(m.Vertices()[4], vec3(0, 0, 0));
    EXPECT_EQ(m.Uv0()[4], vec2(0.5f, 0.5f));
    EXPECT_EQ(m.Normals()[4], vec3(0, 1, 0));
    EXPECT_EQ(m.Triangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    // The second "g lid" adds to the existing sub-mesh. Its corner 3/3/1 matches the first use of
    // vertex 3 and keeps index 2, 4/4/1 is a new combination and becomes copy 9, and 1/1/1 goes
    // back to index 0.
    EXPECT_EQ(m.Triangles(1), (std::vector<std::uint32_t>{4, 3, 5, 2, 9, 0}));
    EXPECT_EQ(m.Triangles(2), (std::vector<std::uint32_t>{6, 7, 8}));
    EXPECT_EQ(m.Uv0()[6], vec2(0, 0));  // no texture coordinate given
}

struct BadObj {
    const char* text;
    const char* error;
};

void PrintTo(const BadObj& c, std::ostream* os) {
    *os << c.error;
}

class ObjLoaderErrors : public ::testing::TestWithParam<BadObj> {};

TEST_P(ObjLoaderErrors, NameTheSourceAndLine) {
    const ObjResult r = ParseObj(GetParam().text, "broken.obj");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjLoaderErrors,
    ::testing::Values(
        BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "broken.obj:4: vertex index 4 is out of range"},
        BadObj{"v 0 0\n",
               "broken.obj:1: a vertex needs x y z, x y z w, or x y z "
               "followed by r g b [a]"},
        BadObj{"v 0 0 zero\n", "broken.obj:1: 'zero' is not a number"},
        BadObj{"v 0 0 0\n\nf 1 1\n", "broken.obj:3: a face needs at least 3 corners"},
        BadObj{"v 0 0 0\nf 0 1 1\n", "broken.obj:2: bad vertex index '0'"},
        BadObj{"v 0 0 0\nf 1/1 1/1 1/1\n", "broken.obj:2: texture coordinate index 1 is out of range"},
        BadObj{"v 0 0 0\nvn 1 0\n", "broken.obj:2: a normal needs x y z"}));

TEST(ObjLoader, MissingFileIsAnError) {
    const ObjResult r = LoadObj("/nonexistent/dir/none.obj");
    EXPECT_FALSE(r.Ok());
    // Only the file name is looked for, which leaves the rest of the message free.
    EXPECT_NE(r.error.find("none.obj"), std::string::npos);
}

}  // namespace
}  // namespace wb
