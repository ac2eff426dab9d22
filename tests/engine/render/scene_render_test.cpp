// Draws small scenes offscreen and reads the pixels back where the
// transforms put things.

#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/render/texture.h"
#include "headless_gl.h"

namespace wb::test {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 320;

// Every TEST_P here runs once for each GlApi value in the instantiation at the end, so an expected
// pixel has to hold for all of them.
class SceneRenderTest : public ::testing::TestWithParam<GlApi> {};

// The shading the lit program computes, for checking pixels against.
Color ExpectedLit(const Color& base, const vec3& normal, const vec3& toLight, const Color& light,
                  float intensity, float wrap, const Color& sky, const Color& ground) {
    // Wrap lets light reach past the edge of the lit side: with wrap 0.4 a dot product of 1 still
    // gives 1, 0 gives about 0.29, and only at -0.4 does the result reach 0. The max holds it
    // there for faces turned further away.
    const float diffuse = std::max((glm::dot(normal, toLight) + wrap) / (1.0f + wrap), 0.0f);
    // Maps normal.y from -1..1 to 0..1, so a face looking down takes the ground colour, one
    // looking up the sky colour, and an upright side face an even mix of both.
    const float t = normal.y * 0.5f + 0.5f;
    auto channel = [&](float b, float l, float s, float g) {
        // Ambient and direct light are added first and the base colour then scales the sum; the
        // clamp keeps it in the range a pixel can hold.
        return std::clamp(b * (g + (s - g) * t + l * intensity * diffuse), 0.0f, 1.0f);
    };
    return {channel(base.r, light.r, sky.r, ground.r), channel(base.g, light.g, sky.g, ground.g),
            channel(base.b, light.b, sky.b, ground.b), 1.0f};
}

// Finds the two visible side faces from the box's transform, sorts them by how squarely they meet
// the light, then compares each pixel with ExpectedLit.
TEST_P(SceneRenderTest, LitFaceKeepsTheHueAndIsBrighterThanTheShadedFace) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -4});
    const Color base{0.8f, 0.3f, 0.2f, 1.0f};
    // Turned by 45 degrees the box shows the camera two side faces equally, with normals near
    // (-0.71, 0, -0.71) and (0.71, 0, -0.71), so one can face the sun while the other turns away.
    GameObject& box = w.AddBox("Box", {0, 0, 0}, Solid(base), vec3(1.0f), {0, 45, 0});

    GameObject& sun = w.world.CreateObject("Sun");
    sun.transform().SetPosition({-3, 2, -1});
    sun.transform().LookAt({0, 0, 0});
    auto& light = sun.AddComponent<DirectionalLight>();
    light.intensity = 0.6f;
    light.wrap = 0.4f;
    auto& ambient = sun.AddComponent<AmbientLight>();
    ambient.skyColor = {0.4f, 0.4f, 0.45f, 1};
    ambient.groundColor = {0.2f, 0.2f, 0.2f, 1};
    // The light travels along the sun's forward axis, so the direction towards it is the reverse:
    // (-3, 2, -1) scaled to length 1, about (-0.80, 0.53, -0.27). The sun's distance plays no
    // part.
    const vec3 toLight = -sun.transform().forward();

    const RgbaImage image = w.Frame();
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);

    // The two faces the camera sees, and how each faces the light.
    struct Face {
        vec3 centre, normal;
        Color pixel;
    };
    std::vector<Face> seen;
    // Top and bottom are left out because the camera is level with the box's centre and sees
    // neither. Half the local axis is the middle of a face, as the box is one unit wide.
    for (vec3 local : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 0, 1), vec3(0, 0, -1)}) {
        const vec3 centre = box.transform().TransformPoint(local * 0.5f);
        const vec3 normal = box.transform().TransformDirection(local);
        if (glm::dot(normal, camera.transform().position() - centre) > 0)
            seen.push_back({centre, normal, PixelAt(image, camera, centre)});
    }
    ASSERT_EQ(seen.size(), 2u);
    std::sort(seen.begin(), seen.end(), [&](const Face& a, const Face& b) {
        return glm::dot(a.normal, toLight) > glm::dot(b.normal, toLight);
    });
    const Face& lit = seen[0];
    const Face& shaded = seen[1];
    // The dot products come to about 0.76 and -0.38. The second is still above -0.4, so wrap
    // leaves the shaded face a trace of direct light: (-0.38 + 0.4) / 1.4 is about 0.016.
    ASSERT_GT(glm::dot(lit.normal, toLight), 0.5f);
    ASSERT_LT(glm::dot(shaded.normal, toLight), 0.0f);

    EXPECT_LT(HueDistance(Hue(lit.pixel), Hue(base)), 8.0f);
    EXPECT_LT(HueDistance(Hue(shaded.pixel), Hue(base)), 8.0f);
    EXPECT_GT(Luma(lit.pixel), Luma(shaded.pixel) + 0.1f);
    for (const Face& f : seen) {
        EXPECT_TRUE(NearColor(f.pixel, ExpectedLit(base, f.normal, toLight, light.color, light.intensity,
                                                   light.wrap, ambient.skyColor, ambient.groundColor)));
    }
    // Outside the box: the camera's background.
    EXPECT_TRUE(NearColor(image.At(2, 2), Color::Black()));
    EXPECT_EQ(w.renderer->lastFrameStats().meshDraws, 1);
    EXPECT_EQ(w.renderer->lastFrameStats().triangles, 12);
}

TEST_P(SceneRenderTest, NearerSurfacesHideFartherOnesWhateverTheOrder) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -5});
    auto unlit = [](Color c) {
        auto m = Solid(c);
        m->unlit = true;
        return m;
    };
    // Created near first, then far: drawing order alone would put far on top.
    w.AddBox("Near", {0, 0, 0}, unlit({0, 1, 0, 1}), vec3(1.0f));
    w.AddBox("Far", {0.3f, 0, 2}, unlit({0, 0, 1, 1}), vec3(2.0f));
    const RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0, 0, -0.5f}), {0, 1, 0, 1}));
    // The line from the camera to this point crosses the near box's back plane, z = 0.5, at x =
    // 1.1 * 5.5 / 6, about 1.01, well outside its half width of 0.5, so nothing covers the far box
    // here.
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {1.1f, 0, 1.0f}), {0, 0, 1, 1}));
}

TEST_P(SceneRenderTest, BackFacesAreCulledUnlessTheMaterialIsDoubleSided) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    w.AddCamera({0, 0, 0}, vec3(0.0f), {0.1f, 0.1f, 0.1f, 1});
    auto material = Solid({1, 1, 0, 1});
    material->unlit = true;
    // The camera sits inside the box and sees only its inner (back) faces.
    w.AddBox("Room", {0, 0, 0}, material, vec3(4.0f));
    RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2), {0.1f, 0.1f, 0.1f, 1}));
    // The box holds the same shared material, so changing the flag is enough for the next frame to
    // show the inner faces.
    material->doubleSided = true;
    image = w.Frame();
    EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2), {1, 1, 0, 1}));
}

TEST_P(SceneRenderTest, NegativeScaleKeepsTheOutsideVisible) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -4});
    auto material = Solid({0, 1, 1, 1});
    material->unlit = true;
    w.AddBox("Mirrored", {0, 0, 0}, material, vec3(-1.0f, 1.0f, 1.0f));
    const RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0, 0, -0.5f}), {0, 1, 1, 1}));
}

TEST_P(SceneRenderTest, TransparentSurfacesBlendFarToNear) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -5}, vec3(0.0f), {0, 0, 0, 1});
    auto glass = [](Color c) {
        auto m = Solid(c, true);
        m->unlit = true;
        return m;
    };
    // Near one made first; sorting must still draw the far one first.
    w.AddBox("Near", {0, 0, 0}, glass({1, 0, 0, 0.5f}), {2, 2, 0.1f});
    // The panes are single-sided, so just their front faces blend. Were the back faces drawn as
    // well, each pane would tint the pixel twice.
    w.AddBox("Far", {0, 0, 1}, glass({0, 0, 1, 0.5f}), {2, 2, 0.1f});
    auto opaque = Solid({0, 1, 0, 1});
    opaque->unlit = true;
    // Added last, yet it has to be drawn before both panes, since a pane blends with what the
    // target already holds.
    w.AddBox("Wall", {0, 0, 3}, opaque, {6, 6, 0.1f});
    const RgbaImage image = w.Frame();
    // Wall green, then blue over it, then red over that.
    Color expected{0, 1, 0, 1};
    // Green becomes (0, 0.5, 0.5) under blue and then (0.5, 0.25, 0.25) under red. Blending the
    // panes in the order of creation would give (0.25, 0.25, 0.5), so the check tells the two
    // apart.
    expected = Lerp(expected, {0, 0, 1, 1}, 0.5f);
    expected = Lerp(expected, {1, 0, 0, 1}, 0.5f);
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0, 0, -0.05f}), expected));
    EXPECT_EQ(w.renderer->lastFrameStats().meshDraws, 3);
}

// Overlay coordinates are pixels with the origin at the bottom left, and image.At counts the same
// way, so quad corners can be compared with pixel positions directly.
TEST_P(SceneRenderTest, OverlayQuadsShowTheirColoursOnTopOfTheScene) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    w.AddCamera({0, 0, -3}, vec3(0.0f), {0, 0, 0, 1});
    auto wall = Solid({1, 1, 1, 1});
    wall->unlit = true;
    w.AddBox("Wall", {0, 0, 0}, wall, vec3(10.0f, 10.0f, 0.1f));

    DrawList2D list;
    struct Quad {
        vec2 min, max;
        Color color;
    };
    const std::vector<Quad> quads = {
        {{0, 0}, {40, 30}, {1, 0, 0, 1}},                // bottom left corner
        {{150, 280}, {200, 320}, {0, 1, 0, 1}},          // top right corner
        {{80, 140}, {120, 180}, {0.2f, 0.4f, 0.8f, 1}},  // middle
        {{10, 200}, {60, 250}, {0, 0, 0, 0.5f}},         // half-transparent black over white
    };
    for (const Quad& q : quads) list.AddQuad(q.min, q.max, {0, 0}, {1, 1}, q.color);
    // The source hands out a reference to list, so list has to stay alive for as long as frames
    // are drawn with it.
    w.renderer->SetOverlaySource([&]() -> const DrawList2D& { return list; });

    const RgbaImage image = w.Frame();
    for (const Quad& q : quads) {
        const vec2 c = (q.min + q.max) * 0.5f;
        // An opaque quad gives just its own colour; the black one at alpha 0.5 gives mid grey. The
        // tolerance is one and a half steps of an 8-bit channel.
        const Color expected = Lerp({1, 1, 1, 1}, {q.color.r, q.color.g, q.color.b, 1}, q.color.a);
        EXPECT_TRUE(NearColor(image.At(static_cast<int>(c.x), static_cast<int>(c.y)), expected, 1.5f / 255))
            << "quad at " << c.x << ", " << c.y;
    }
    // Exact edges: the first quad covers x < 40, y < 30 and nothing more.
    EXPECT_TRUE(NearColor(image.At(39, 29), {1, 0, 0, 1}, 1.5f / 255));
    // Pixel 39 covers 39 to 40 and is the last one inside; pixel 40 is the first outside. A shift
    // of one pixel either way would fail one of these checks.
    EXPECT_TRUE(NearColor(image.At(40, 10), {1, 1, 1, 1}, 1.5f / 255));
    EXPECT_TRUE(NearColor(image.At(10, 30), {1, 1, 1, 1}, 1.5f / 255));
    EXPECT_EQ(w.renderer->lastFrameStats().overlayBatches, 1);

    // Sources in ascending order: a later one draws over an earlier one.
    DrawList2D cover;
    cover.AddQuad({0, 0}, {40, 30}, {0, 0}, {1, 1}, {1, 0, 1, 1});
    // The 10 is the sort order, and the source set above draws before it. The returned id is the
    // handle for taking this source away again, which must leave the first one in place.
    const int id = w.renderer->AddOverlaySource([&]() -> const DrawList2D& { return cover; }, 10);
    EXPECT_TRUE(NearColor(w.Frame().At(20, 15), {1, 0, 1, 1}, 1.5f / 255));
    w.renderer->RemoveOverlaySource(id);
    EXPECT_TRUE(NearColor(w.Frame().At(20, 15), {1, 0, 0, 1}, 1.5f / 255));
}

TEST_P(SceneRenderTest, TexturesUploadAgainWhenTheirVersionChanges) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    w.AddCamera({0, 0, -3});
    auto texture = std::make_shared<Texture>(2, 2, Color::White());
    // Nearest sampling keeps each texel flat over its 50 by 50 pixels. Linear filtering would mix
    // about 1% of the neighbour into pixel 25, whose centre at 25.5 is half a pixel past the
    // texel's centre, and that exceeds 1.5 / 255.
    texture->linearFilter = false;
    texture->SetPixel(0, 0, {1, 0, 0, 1});  // bottom left
    texture->SetPixel(1, 0, {0, 1, 0, 1});  // bottom right
    texture->SetPixel(0, 1, {0, 0, 1, 1});  // top left
    texture->SetPixel(1, 1, {1, 1, 0, 1});  // top right

    DrawList2D list;
    list.AddQuad({0, 0}, {100, 100}, {0, 0}, {1, 1}, Color::White(), texture.get());
    w.renderer->SetOverlaySource([&]() -> const DrawList2D& { return list; });
    RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(image.At(25, 25), {1, 0, 0, 1}, 1.5f / 255));
    EXPECT_TRUE(NearColor(image.At(75, 25), {0, 1, 0, 1}, 1.5f / 255));
    EXPECT_TRUE(NearColor(image.At(25, 75), {0, 0, 1, 1}, 1.5f / 255));
    EXPECT_TRUE(NearColor(image.At(75, 75), {1, 1, 0, 1}, 1.5f / 255));
    EXPECT_EQ(w.renderer->lastFrameStats().textureUploads, 1);

    w.Frame();
    EXPECT_EQ(w.renderer->lastFrameStats().textureUploads, 0);  // unchanged: kept on the GPU

    // The list still holds the same pointer and the size is unchanged, so the version is what
    // tells the renderer that its copy is stale.
    texture->SetPixel(1, 1, {1, 0, 1, 1});
    image = w.Frame();
    EXPECT_EQ(w.renderer->lastFrameStats().textureUploads, 1);
    EXPECT_TRUE(NearColor(image.At(75, 75), {1, 0, 1, 1}, 1.5f / 255));

    // A new size uploads as well.
    texture->Resize(1, 1, {0, 1, 1, 1});
    image = w.Frame();
    EXPECT_TRUE(NearColor(image.At(50, 50), {0, 1, 1, 1}, 1.5f / 255));
}

TEST_P(SceneRenderTest, OverlayTexturePaintsOverTheBaseByItsAlpha) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -3});
    auto material = Solid({1, 1, 1, 1});
    material->unlit = true;
    material->texture = std::make_shared<Texture>(4, 4, Color{0.2f, 0.2f, 0.2f, 1});
    material->overlayTexture = std::make_shared<Texture>(4, 4, Color::Clear());
    w.AddBox("Panel", {0, 0, 0}, material, vec3(2, 2, 0.1f));
    const vec3 front(0, 0, -0.05f);
    EXPECT_TRUE(NearColor(PixelAt(w.Frame(), camera, front), {0.2f, 0.2f, 0.2f, 1}));
    // Paint the overlay: fully opaque red replaces the base.
    material->overlayTexture->Fill({1, 0, 0, 1});
    EXPECT_TRUE(NearColor(PixelAt(w.Frame(), camera, front), {1, 0, 0, 1}));
    // Half alpha blends.
    material->overlayTexture->Fill({1, 0, 0, 0.5f});
    // Half of each: red is 0.2 + 0.5 * 0.8 = 0.6, green and blue are 0.1.
    EXPECT_TRUE(
        NearColor(PixelAt(w.Frame(), camera, front), Lerp({0.2f, 0.2f, 0.2f, 1}, {1, 0, 0, 1}, 0.5f)));
}

TEST_P(SceneRenderTest, SubMeshesTakeTheirOwnMaterialsAndExtraMaterialsDrawOnTop) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -3});
    // Two quads side by side in one mesh, one sub-mesh each.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -0.5f, 0},
                       {0, -0.5f, 0},
                       {0, 0.5f, 0},
                       {-1, 0.5f, 0},
                       {0, -0.5f, 0},
                       {1, -0.5f, 0},
                       {1, 0.5f, 0},
                       {0, 0.5f, 0}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    mesh->SetTriangles({4, 6, 5, 4, 7, 6}, 1);
    mesh->RecalculateNormals();
    auto unlit = [](Color c, bool transparent = false) {
        auto m = Solid(c, transparent);
        m->unlit = true;
        m->doubleSided = true;
        return m;
    };
    GameObject& o = w.world.CreateObject("Two Quads");
    o.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterials({unlit({1, 0, 0, 1}), unlit({0, 0, 1, 1})});
    RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {-0.5f, 0, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0.5f, 0, 0}), {0, 0, 1, 1}));
    EXPECT_EQ(w.renderer->lastFrameStats().meshDraws, 2);

    // A third material covers the last sub-mesh again.
    r.AddSharedMaterial(unlit({1, 1, 1, 0.5f}, true));
    image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {-0.5f, 0, 0}), {1, 0, 0, 1}));
    // White at alpha 0.5 over blue gives (0.5, 0.5, 1). The extra draw lies at the same depth as
    // the blue one and still has to pass the depth test, while the left quad, sub-mesh 0, stays
    // pure red.
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0.5f, 0, 0}), {0.5f, 0.5f, 1, 1}));

    // An empty slot draws nothing for its sub-mesh.
    r.SetSharedMaterials({nullptr, unlit({0, 0, 1, 1})});
    image = w.Frame();
    // The null slot keeps its place: blue must not slide down to sub-mesh 0.
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {-0.5f, 0, 0}), Color::Black()));
}

TEST_P(SceneRenderTest, MeshChangesShowOnTheNextFrame) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -3});
    auto material = Solid({1, 1, 1, 1});
    material->unlit = true;
    GameObject& o = w.AddBox("Box", {0, 0, 0}, material);
    // mesh() gives this object a mesh of its own, so the edits below stay out of the box that
    // GlWorld::Box() shares; the last check relies on that.
    Mesh& own = o.GetComponent<MeshFilter>()->mesh();
    std::vector<Color> colors(own.VertexCount(), Color{0, 1, 0, 1});
    ASSERT_TRUE(own.SetColors(colors));
    EXPECT_TRUE(NearColor(PixelAt(w.Frame(), camera, {0, 0, -0.5f}), {0, 1, 0, 1}));
    EXPECT_EQ(w.renderer->lastFrameStats().meshUploads, 1);
    // Moving the vertices away leaves the background.
    std::vector<vec3> moved = own.Vertices();
    for (vec3& v : moved) v.x += 5.0f;
    own.SetVertices(moved);
    EXPECT_TRUE(NearColor(PixelAt(w.Frame(), camera, {0, 0, -0.5f}), Color::Black()));
    // The shared box every other test uses is untouched.
    EXPECT_TRUE(GlWorld::Box()->Colors().empty());
}

// Tells two ways of not drawing apart: objects outside the view count as culled, while those on a
// hidden layer, inactive or disabled are passed over without being counted.
TEST_P(SceneRenderTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    w.AddCamera({0, 0, -5});
    auto m = Solid({1, 1, 1, 1});
    w.AddBox("In view", {0, 0, 0}, m);
    w.AddBox("Behind", {0, 0, -10}, m);
    w.AddBox("Far left", {-50, 0, 0}, m);
    // This box and the next two stand beside the visible one, so only their layer, active flag or
    // enabled flag can keep them out.
    GameObject& ui = w.AddBox("Other layer", {0, 1, 0}, m);
    ui.SetLayer(kUiLayer);
    GameObject& hidden = w.AddBox("Inactive", {0, -1, 0}, m);
    hidden.SetActive(false);
    GameObject& disabled = w.AddBox("Disabled", {1, 0, 0}, m);
    disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
    Camera::main(w.world)->SetCullingMask(~(1u << kUiLayer));

    w.Frame();
    const RenderStats& s = w.renderer->lastFrameStats();
    EXPECT_EQ(s.meshDraws, 1);
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.drawCalls, 1);
}

TEST_P(SceneRenderTest, LinesParticlesAndTextShowInTheirColours) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -5});

    GameObject& lineObject = w.world.CreateObject("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.SetPositions({{-2, -1.5f, 0}, {2, -1.5f, 0}});
    line.SetWidth(0.3f);
    line.SetColor({1, 0.5f, 0, 1});

    GameObject& sparks = w.world.CreateObject("Sparks");
    sparks.transform().SetPosition({0, 1.5f, 0});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // One particle is emitted by hand and autoplay is off, so the count is exactly 1. No speed and
    // no radius keep it at the emitter's position, and a life of 10 outlasts the frame.
    ps.playOnAwake = false;
    ps.startSpeed = {0, 0};
    ps.startSize = {0.6f, 0.6f};
    ps.startLifetime = {10, 10};
    ps.startColor = {0, 1, 0, 1};
    ps.shapeRadius = 0.0f;
    ps.Emit(1);

    GameObject& caption = w.world.CreateObject("Caption");
    caption.transform().SetPosition({0, 0, 0});
    auto& text = caption.AddComponent<TextMesh3D>();
    text.text = "HI";
    text.characterSize = 1.0f;
    text.color = {0, 0.5f, 1, 1};

    const RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0, -1.5f, 0}), {1, 0.5f, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0, 1.5f, 0}), {0, 1, 0, 1}, 0.02f));
    // The caption's letters cover part of its block and nothing outside it.
    const auto quads = text.Layout(*BitmapCaptionFont::Shared());
    ASSERT_FALSE(quads.empty());
    int inside = 0;
    for (const CaptionQuad& q : quads) {
        const vec3 c((q.min + q.max) * 0.5f, 0.0f);
        if (NearColor(PixelAt(image, camera, c), text.color)) ++inside;
    }
    // Each quad is solid, so the middle of every one must have the text colour.
    EXPECT_EQ(inside, static_cast<int>(quads.size()));
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0, 0.9f, 0}), Color::Black()));
    const RenderStats& s = w.renderer->lastFrameStats();
    EXPECT_EQ(s.lines, 1);
    EXPECT_EQ(s.particles, 1);
    EXPECT_EQ(s.texts, 1);
}

TEST_P(SceneRenderTest, SpritesShowTheirPictureAroundTheirPivot) {
    WB_REQUIRE_DEVICE(device, GetParam(), kWidth, kHeight);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -5});
    auto picture = std::make_shared<Texture>(2, 1, Color{1, 0, 0, 1});
    picture->linearFilter = false;
    picture->SetPixel(1, 0, {0, 0, 1, 1});  // left red, right blue

    GameObject& marker = w.world.CreateObject("Marker");
    marker.transform().SetPosition({0, 1, 0});
    auto& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.sprite = picture;
    // The rectangle spans x from -1 to 1 around the object, so the two texels have their middles
    // at -0.5 and 0.5, the points sampled below.
    sprite.size = {2, 1};
    // Seen from behind (turned half round) it still shows.
    GameObject& back = w.world.CreateObject("Back");
    back.transform().SetPosition({0, -1, 0});
    back.transform().SetEulerAngles({0, 180, 0});
    auto& plain = back.AddComponent<SpriteRenderer>();
    plain.color = {0, 1, 0, 0.5f};
    // With the pivot in the corner the rectangle runs from 0 upwards on both local axes. The half
    // turn maps local x to -x, so it covers negative x in the world, and the sample at x = 0.5
    // must miss it.
    plain.pivot = {0, 0};

    RgbaImage image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {-0.5f, 1, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0.5f, 1, 0}), {0, 0, 1, 1}));
    // The pivot at the bottom left: the rectangle spreads up and, turned round, to -x.
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {-0.5f, -0.5f, 0}), {0, 0.5f, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {0.5f, -0.5f, 0}), Color::Black()));
    EXPECT_EQ(w.renderer->lastFrameStats().sprites, 2);

    sprite.flipX = true;
    image = w.Frame();
    EXPECT_TRUE(NearColor(PixelAt(image, camera, {-0.5f, 1, 0}), {0, 0, 1, 1}));
}

// The function supplies the suffix of each test's name, which GoogleTest needs to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Apis, SceneRenderTest, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const ::testing::TestParamInfo<GlApi>& info) { return ApiName(info.param); });

}  // namespace
}  // namespace wb::test
