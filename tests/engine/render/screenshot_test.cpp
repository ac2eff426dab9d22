/*
 * Checks what leaves the renderer as files, what it does without a device, and how a whole scene
 * loaded from content files looks. A screenshot request or folder is only noted when made; the
 * files are written while a later frame is drawn, so each test asks first, then runs frames, then
 * reads the list of written files. The last test wires up the services a scene needs, steps the
 * world and looks for each piece's colour where its transform puts it.
 */
#include <gtest/gtest.h>

#include "app/workbench/sample_spinner.h"
#include "engine/app/headless_runner.h"
#include "engine/assets/template_library.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"
#include "headless_gl.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

constexpr int kShotWidth = 160;
constexpr int kShotHeight = 240;

TEST(ScreenshotTest, RequestedFramesAreWrittenAsPngsOfTheScreen) {
    WB_REQUIRE_DEVICE(device, GlApi::Desktop, kShotWidth, kShotHeight);
    TempDir dir;
    GlWorld w;
    w.Attach(std::move(device));
    w.AddCamera({0, 0, -3}, vec3(0.0f), {0.25f, 0.5f, 0.75f, 1});
    // The test makes neither subfolder itself; reading the files back shows that the renderer
    // does.
    w.renderer->RequestScreenshot(dir.path() / "one" / "shot.png");
    w.renderer->SetScreenshotFolder(dir.path() / "named");
    // Joined as given, the name would lead out of the temporary folder, to the place checked at
    // the end. Only its last part is kept, giving named/escape.png; "//" has no such part and is
    // refused.
    EXPECT_TRUE(w.renderer->RequestNamedScreenshot("../../escape"));
    EXPECT_FALSE(w.renderer->RequestNamedScreenshot("//"));
    const RgbaImage frame = w.Frame();

    ASSERT_EQ(w.renderer->writtenScreenshots().size(), 2u);
    EXPECT_EQ(w.renderer->writtenScreenshots()[1], dir.path() / "named" / "escape.png");
    for (const auto& file : w.renderer->writtenScreenshots()) {
        std::string error;
        auto png = ReadImage(file, &error);
        ASSERT_TRUE(png) << error;
        EXPECT_EQ(png->width, kShotWidth);
        EXPECT_EQ(png->height, kShotHeight);
        // PNG is lossless, so the file has to match the frame byte for byte, row order included.
        EXPECT_EQ(png->pixels, frame.pixels);
    }
    // Nothing lands outside the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.png"));
    // Requests are used up.
    w.Frame();
    EXPECT_EQ(w.renderer->writtenScreenshots().size(), 2u);
}

TEST(ScreenshotTest, AFolderWithAnIntervalGetsOneFileEveryThatManyFrames) {
    WB_REQUIRE_DEVICE(device, GlApi::Desktop, kShotWidth, kShotHeight);
    TempDir dir;
    GlWorld w;
    w.Attach(std::move(device));
    w.renderer->SetScreenshotFolder(dir.path(), 4);
    // With an interval of 4, frames 4 and 8 of the ten are saved; the next would be 12.
    for (int i = 0; i < 10; ++i) w.world.Tick(kStep);
    ASSERT_EQ(w.renderer->writtenScreenshots().size(), 2u);
    EXPECT_EQ(w.renderer->writtenScreenshots()[0].filename(), "frame_000004.png");
    EXPECT_EQ(w.renderer->writtenScreenshots()[1].filename(), "frame_000008.png");
}

TEST(RendererWithoutGlTest, RunsWithoutDrawingAndSaysSoOnce) {
    World world;
    std::vector<std::string> warnings;
    world.log().SetEchoToStderr(false);
    world.log().AddSink([&](LogLevel level, std::string_view text) {
        // Collects warnings alone, so other log lines do not disturb the count below.
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    auto& renderer = world.AddService<Renderer>(nullptr);
    world.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_FALSE(renderer.canDraw());
    EXPECT_EQ(renderer.screenSize(), glm::ivec2(0));
    renderer.RequestScreenshot("never.png");
    world.Tick(kStep);
    // A second request after a frame has run: the count must stay at one although both requests go
    // unmet.
    renderer.RequestScreenshot("never.png");
    world.Tick(kStep);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(renderer.ReadPixels().empty());
    EXPECT_TRUE(renderer.writtenScreenshots().empty());
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

// The shipped demo scene, built from its files, drawn headless at the
// fixed step: the furniture shows where its transforms put it.
TEST(DemoSceneTest, TheSampleSceneShowsItsFurnitureInTheirColours) {
    WB_REQUIRE_DEVICE(device, GlApi::Desktop, 360, 740);
    GlWorld w;
    w.world.log().SetEchoToStderr(false);
    auto& library = w.world.AddService<TemplateLibrary>(w.world, WB_CONTENT_DIR);
    // Component types and asset loaders have to be registered before LoadSceneNow builds objects
    // from the scene's files; the error count is checked straight after loading.
    RegisterRenderComponents(w.world.components());
    RegisterCameraComponents(w.world.components());
    RegisterRenderAssetLoaders(library, w.world.log());
    w.world.components().Add<SampleSpinner>();
    RegisterUiComponents(w.world.components());
    RegisterUiAssetLoaders(library);
    w.Attach(std::move(device));
    auto& ui = w.world.AddService<UiSystem>(w.world, library.contentRoot());
    w.renderer->SetOverlaySource([&ui]() -> const DrawList2D& { return ui.CurrentDrawList(); });
    w.world.SetSceneSource(library.SceneSource());
    ASSERT_TRUE(w.world.LoadSceneNow("sample"));
    ASSERT_EQ(w.world.log().errorCount(), 0);
    HeadlessRunner(w.world).Run(8);
    const RgbaImage image = w.renderer->ReadPixels();
    Camera* camera = Camera::main(w.world);
    ASSERT_NE(camera, nullptr);

    struct Piece {
        const char* name;
        Color color;
    };
    const Piece pieces[] = {{"Chest", {0xD8 / 255.f, 0x43 / 255.f, 0x3B / 255.f, 1}},
                            {"Crate", {0x4D / 255.f, 0xAA / 255.f, 0x57 / 255.f, 1}},
                            {"Cabinet", {0xF2 / 255.f, 0xC2 / 255.f, 0x30 / 255.f, 1}}};
    for (const Piece& p : pieces) {
        GameObject* o = w.world.FindObject(p.name);
        ASSERT_NE(o, nullptr) << p.name;
        // The middle of the face turned most towards the camera.
        const Transform& t = o->transform();
        vec3 best(0.0f);
        float bestDot = -1;
        for (vec3 local : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), vec3(0, 0, -1)}) {
            const vec3 centre = t.TransformPoint(local * 0.5f);
            // Both vectors are scaled to length 1, so the dot product depends on the angle alone
            // and not on the piece's size or distance. It cannot fall below -1, the starting value
            // of bestDot.
            const float d = glm::dot(glm::normalize(t.TransformDirection(local)),
                                     glm::normalize(camera->transform().position() - centre));
            if (d > bestDot) {
                bestDot = d;
                best = centre;
            }
        }
        const Color pixel = PixelAt(image, *camera, best);
        // Only hues are compared, since light and shade change how bright a face is.
        EXPECT_LT(HueDistance(Hue(pixel), Hue(p.color)), 10.0f) << p.name;
    }
    // The interface's bottom bar lies over the floor, dark and see-through.
    const Color bar = image.At(image.width / 8, 10);
    EXPECT_LT(Luma(bar), 0.45f);
    EXPECT_GT(Luma(bar), 0.15f);
    EXPECT_GT(w.renderer->lastFrameStats().overlayBatches, 0);
    // A lower bound, so more furniture in the scene does not break the test; the line and text
    // counts are exact.
    EXPECT_GE(w.renderer->lastFrameStats().meshDraws, 10);
    EXPECT_GT(w.renderer->lastFrameStats().particles, 0);
    EXPECT_EQ(w.renderer->lastFrameStats().lines, 1);
    EXPECT_EQ(w.renderer->lastFrameStats().texts, 1);
}

}  // namespace
}  // namespace wb::test
