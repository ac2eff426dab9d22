// Workbench: the game in a window, or headless with a fixed step.

#include <cstdio>
#include <string>

#include "app/workbench/autoplay_run.h"
#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/content_root.h"
#include "engine/app/data_folder.h"
#include "engine/app/headless_runner.h"
#include "engine/app/window_runner.h"
#include "engine/assets/template_library.h"
#include "engine/audio/clip_bank.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_content_check.h"
#include "game/jobs/shaping/needle/needle_sew_content_check.h"

namespace {

constexpr int kDefaultHeadlessFrames = 192;  // three seconds at the fixed step
constexpr int kDefaultScreenshotEvery = 64;  // one a second at the fixed step
constexpr const char* kFirstScene = "lobby";

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: workbench [--headless] [--frames N] [--scene NAME] [--content DIR] [--data-dir DIR]\n"
        "                 [--seed N] [--width PX] [--height PX] [--screenshot FILE]\n"
        "                 [--screenshots DIR] [--screenshot-every N] [--check-content]\n"
        "       workbench [--headless] --autoplay [--levels N] [--report FILE] [--video] [--ads-fail] "
        "[--no-draw]\n"
        "                 [--data-dir DIR] [--seed N] [--screenshots DIR]\n");
}

int CheckContent(wb::TemplateLibrary& library) {
    wb::ContentErrors errors = library.CheckAll();
    // Rules that make a level winnable, beyond what loading sees.
    const wb::ContentErrors drags = wb::CheckTransformByDragJobs(library);
    errors.insert(errors.end(), drags.begin(), drags.end());
    const wb::ContentErrors needles = wb::CheckNeedleSewJobs(library);
    errors.insert(errors.end(), needles.begin(), needles.end());
    for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
    std::printf("content check: %zu problem(s) under %s\n", errors.size(), library.contentRoot().c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const wb::AppOptions options = wb::AppOptions::Parse(argc, argv);
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) std::fprintf(stderr, "workbench: %s\n", e.c_str());
        PrintUsage();
        return 2;
    }

    wb::World world;
    auto& library = InstallContent(world, wb::FindContentRoot(options.contentDir, argv[0]));

    if (options.checkContent) {
        // Sounds are synthesized, not files: the check needs their loader too.
        wb::InstallClipLoader(library, std::make_shared<wb::ClipBank>());
        world.log().SetEchoToStderr(false);
        return CheckContent(library);
    }

    // --no-draw: headless runs that only need the game, not its pictures.
    const bool draw = !(options.headless && options.Has("no-draw"));
    wb::Renderer* shown = InstallGame(world, library, options, wb::FindDataFolder(options.dataDir), draw);
    if (!shown) return 1;
    wb::Renderer& renderer = *shown;
    auto& pointer = *world.GetService<wb::Pointer>();
    const bool autoplay = options.Has("autoplay");
    // Autoplay takes its own pictures of the moments that matter.
    if (options.screenshots && !autoplay)
        renderer.SetScreenshotFolder(*options.screenshots,
                                     options.screenshotEvery.value_or(kDefaultScreenshotEvery));

    // The game starts in the lobby, whose manager host starts the services.
    const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    if (!world.LoadSceneNow(scene)) {
        std::fprintf(stderr, "workbench: no scene \"%s\"\n", scene.c_str());
        return 1;
    }

    if (autoplay) return RunAutoplay(world, renderer, pointer, options);

    if (!options.headless) {
        const int ran = wb::WindowRunner(world, renderer, pointer).Run(options.frames);
        if (options.screenshot) {
            // The window is gone from view; draw the final state once more for the file.
            renderer.RequestScreenshot(*options.screenshot);
            renderer.RenderFrame(world);
        }
        std::printf("workbench: scene \"%s\" ran %d frames\n", scene.c_str(), ran);
        return 0;
    }

    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    wb::HeadlessRunner runner(world);
    int ran = runner.Run(frames > 0 ? frames - 1 : 0);
    if (frames > 0) {
        if (options.screenshot) renderer.RequestScreenshot(*options.screenshot);
        ran += runner.Run(1);
    }
    std::printf("workbench: scene \"%s\" ran %d frames (%.2f s of game time) headless\n", scene.c_str(), ran,
                world.time().time);
    return 0;
}
