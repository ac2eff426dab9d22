/*
 * Loads textures, materials, meshes and templates from files written into a temporary directory
 * and checks what the library returns. AssetWorld connects the pieces: loaders and component types
 * are registered with the world, and error messages are gathered in a list. Good files must give
 * the right values and share one object per path; bad ones must give null and an error that says
 * what was wrong.
 */
#include <gtest/gtest.h>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/rgba_image.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

struct AssetWorld {
    // The directory and the world come first because the library is built from both.
    TempDir dir;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, dir.path());
    std::vector<std::string> errors;

    AssetWorld() {
        world.log().SetEchoToStderr(false);
        // The sink captures this object's address, so an AssetWorld must stay where it was built.
        world.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        // Templates name components by type, so the types must be registered before one is
        // instantiated.
        RegisterRenderComponents(world.components());
        RegisterRenderAssetLoaders(library, world.log());
    }

    // Colours are listed from the bottom row up. The 0.5 rounds to the nearest byte: 0.5 becomes
    // 128, which reads back as 0.502. A failed write ends only this helper, not the test that
    // called it.
    void WritePngFile(const std::string& relative, int w, int h, const std::vector<Color>& bottomUp) {
        RgbaImage image;
        image.width = w;
        image.height = h;
        for (const Color& c : bottomUp) {
            for (float v : {c.r, c.g, c.b, c.a})
                image.pixels.push_back(static_cast<std::uint8_t>(v * 255.0f + 0.5f));
        }
        ASSERT_TRUE(WritePng(dir.path() / relative, image));
    }
};

TEST(RenderAssetsTest, PngTexturesKeepTheBottomRowFirst) {
    AssetWorld a;
    // Red is the bottom pixel and must come back at y = 0.
    a.WritePngFile("Textures/Two.png", 1, 2, {{1, 0, 0, 1}, {0, 0, 1, 0.5f}});
    auto texture = a.library.LoadAsset<Texture>("Textures/Two.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_NEAR(texture->GetPixel(0, 1).a, 0.5f, 1.0f / 255);
    // Shared by path.
    EXPECT_EQ(a.library.LoadAsset<Texture>("Textures/Two.png"), texture);
}

TEST(RenderAssetsTest, MaterialFilesGiveColourTextureAndFlags) {
    AssetWorld a;
    a.WritePngFile("Textures/Wood.png", 1, 1, {{0.5f, 0.25f, 0, 1}});
    a.dir.Write(
        "Materials/Wood.mat",
        R"({"color": "#FF800040", "texture": "Textures/Wood.png", "transparent": true, "doubleSided": true})");
    a.dir.Write("Materials/Plain.json", R"({"color": [0.1, 0.2, 0.3]})");
    auto wood = a.library.LoadAsset<Material>("Materials/Wood.mat");
    ASSERT_TRUE(wood);
    // The file gives no name, so the material takes it from the path without folder or extension.
    EXPECT_EQ(wood->name, "Wood");
    // In "#FF800040" the green byte 80 is 128 and the last byte, alpha, 40 is 64.
    EXPECT_NEAR(wood->color.g, 128.0f / 255, 1e-5f);
    EXPECT_NEAR(wood->color.a, 64.0f / 255, 1e-5f);
    EXPECT_TRUE(wood->transparent);
    EXPECT_TRUE(wood->doubleSided);
    // A flag the file leaves out stays false.
    EXPECT_FALSE(wood->unlit);
    // The texture named in the material is the same object that loading its path directly returns.
    EXPECT_EQ(wood->texture, a.library.LoadAsset<Texture>("Textures/Wood.png"));
    auto plain = a.library.LoadAsset<Material>("Materials/Plain.json");
    ASSERT_TRUE(plain);
    EXPECT_NEAR(plain->color.b, 0.3f, 1e-6f);
    EXPECT_EQ(plain->texture, nullptr);
    EXPECT_TRUE(a.errors.empty());
}

TEST(RenderAssetsTest, BadMaterialsAreReportedWithTheirFileAndGiveNothing) {
    // Each text is paired with a part of the error it must cause. A missing texture fails the
    // whole material; it does not load without one.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"colour": [1, 0, 0]})", "unknown setting \"colour\""},
        {R"({"color": "red"})", "/color"},
        {R"({"texture": "Textures/Missing.png"})", "Missing.png"},
        {R"([1, 2])", "a material is a JSON object"},
        {R"({"color": )", "bad JSON"},
    };
    for (auto [text, expected] : cases) {
        // A fresh world for each case keeps errors and loaded assets of the previous one out of
        // the checks.
        AssetWorld a;
        a.dir.Write("Materials/Bad.mat", text);
        EXPECT_EQ(a.library.LoadAsset<Material>("Materials/Bad.mat"), nullptr) << text;
        std::string all;
        for (const auto& e : a.errors) all += e + "\n";
        EXPECT_NE(all.find("Bad.mat"), std::string::npos) << all;
        EXPECT_NE(all.find(expected), std::string::npos) << all;
    }
}

TEST(RenderAssetsTest, TemplatesNameMeshesAndMaterialsByPath) {
    AssetWorld a;
    // OBJ faces count vertices from 1, so "f 1 2 3" uses all three.
    a.dir.Write("Meshes/Tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    a.dir.Write("Materials/Red.mat", R"({"color": "#FF0000"})");
    a.dir.Write("Prefabs/Thing.json", R"({"name": "Thing", "components": [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Tri.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Red.mat", "Materials/Red.mat"]}}]})");
    GameObject* thing = a.library.Instantiate("Prefabs/Thing");
    ASSERT_NE(thing, nullptr);
    const auto& mesh = thing->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "Tri");
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    const auto& materials = thing->GetComponent<MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    // Both slots name one path and so hold the same material, not two equal ones.
    EXPECT_EQ(materials[0], materials[1]);
    EXPECT_EQ(materials[0]->color, (Color{1, 0, 0, 1}));
}

TEST(RenderAssetsTest, MissingOrWrongMeshFilesFailTheTemplateWithAReason) {
    AssetWorld a;
    // The face refers to vertices 2 and 3, but the file defines only one.
    a.dir.Write("Meshes/Broken.obj", "v 0 0 0\nf 1 2 3\n");
    a.dir.Write("Meshes/NotObj.stl", "solid x\n");
    for (const char* mesh : {"Meshes/Broken.obj", "Meshes/NotObj.stl", "Meshes/Missing.obj"}) {
        a.errors.clear();
        // Each round rewrites the same template path, so the library must forget what it loaded
        // before, or the old content could be used again.
        a.library.Clear();
        a.dir.Write("Prefabs/Thing.json",
                    std::string(R"({"components": [{"type": "MeshFilter", "settings": {"mesh": ")") + mesh +
                        R"("}}]})");
        EXPECT_EQ(a.library.Instantiate("Prefabs/Thing"), nullptr) << mesh;
        std::string all;
        for (const auto& e : a.errors) all += e + "\n";
        // The error must name the setting that failed as well as the reason, so that the author of
        // a template can find it.
        EXPECT_NE(all.find("mesh: "), std::string::npos) << all;
        EXPECT_NE(all.find("could not be loaded"), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace wb::test
