/*
 * Loads a template from JSON through the asset library and checks that its named settings reach
 * the deform components and that two instances bend separate copies of one mesh. The test writes
 * the mesh and the template to a temporary directory, registers components and loaders,
 * instantiates twice and runs one frame. It then compares the bounds of both shown meshes with the
 * expected curve and confirms that the loaded asset is still straight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/deform/bend_modifier.h"
#include "engine/deform/deformable.h"
#include "engine/deform/noise_modifier.h"
#include "engine/deform/register_deform_components.h"
#include "engine/render/obj_loader.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/render/renderable_mesh.h"
#include "tests/engine/deform/deform_fixtures.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// A strip standing along y from -1 to 1, with the bend's centre moved to its
// foot and only its lower half bent: the upper half leans over rigidly.
constexpr const char* kTemplate = R"({
  "name": "Bent",
  "components": [
    {"type": "MeshFilter", "settings": {"mesh": "Meshes/Bar.obj"}},
    {"type": "Deformable", "settings": {"recalculateNormals": true}},
    {"type": "BendModifier", "settings": {"angle": 90, "axis": "Y", "limited": true, "lowerLimit": 0,
                                          "upperLimit": 1, "offset": [0, -1, 0]}},
    {"type": "NoiseModifier", "settings": {"scale": 0.5, "fractal": true, "iterations": 3, "strength": [0, 0, 0]}}
  ]
})";

TEST(DeformTemplates, SettingsLoadByNameAndEveryInstanceBendsItsOwnMesh) {
    TempDir dir;
    Mesh strip = MakeStrip(2.0f, 16);
    std::vector<vec3> standing;
    // The strip's z from 0 to 2 becomes y from -1 to 1, which puts its foot at the template's bend
    // offset of (0, -1, 0).
    for (const vec3& p : strip.Vertices()) standing.emplace_back(p.x, p.z - 1.0f, 0.0f);
    strip.SetVertices(standing);
    dir.Write("Meshes/Bar.obj", WriteObj(strip));
    dir.Write("Prefabs/Bent.json", kTemplate);

    World world;
    world.log().SetEchoToStderr(false);
    std::vector<std::string> errors;
    world.log().AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto& library = world.AddService<TemplateLibrary>(world, dir.path());
    // Component types and asset loaders have to be known before the first Instantiate, which turns
    // the template's type names and mesh path into objects.
    RegisterRenderComponents(world.components());
    RegisterDeformComponents(world.components());
    RegisterRenderAssetLoaders(library, world.log());

    GameObject* a = library.Instantiate("Prefabs/Bent");
    GameObject* b = library.Instantiate("Prefabs/Bent");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const auto* bend = a->GetComponent<BendModifier>();
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->axis(), DeformAxis::Y);
    EXPECT_TRUE(bend->limited());
    EXPECT_EQ(bend->offset(), vec3(0, -1, 0));
    EXPECT_TRUE(a->GetComponent<NoiseModifier>()->fractal());
    Frame(world);
    // The streamed errors.front() is evaluated only if the check fails, so it is not reached while
    // the vector is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();

    const auto asset = library.LoadAsset<Mesh>("Meshes/Bar.obj");
    ASSERT_NE(asset, nullptr);
    // A quarter turn over the lower half, 1 long, has a radius of about 0.637. From the foot at y
    // = -1 the curve reaches y = -0.363 and z = 0.637; the straight upper half then adds 1 to z,
    // giving 1.637. The noise has zero strength and adds nothing.
    const float radius = 1.0f / (kPi / 2.0f);
    const auto& meshA = a->GetComponent<MeshFilter>()->sharedMesh();
    const auto& meshB = b->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(meshA, nullptr);
    ASSERT_NE(meshB, nullptr);
    EXPECT_NE(meshA, meshB);
    EXPECT_NE(meshA, asset);
    for (const auto* mesh : {meshA.get(), meshB.get()}) {
        // The top now points along +z, level at the height the bend reached.
        EXPECT_NEAR(mesh->GetBounds().max.z, radius + 1.0f, 1e-4f);
        EXPECT_NEAR(mesh->GetBounds().max.y, radius - 1.0f, 1e-4f);
    }
    EXPECT_NEAR(asset->GetBounds().max.z, 0.0f, 1e-6f) << "the asset stays straight";
}

}  // namespace
}  // namespace wb::test
