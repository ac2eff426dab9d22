// Workbench: the game in a window, or headless with a fixed step.

#include <cstdio>

#include "app/workbench/component_registration.h"
#include "engine/app/app_options.h"
#include "engine/app/content_root.h"
#include "engine/app/headless_runner.h"
#include "engine/assets/template_library.h"
#include "engine/core/world.h"

namespace {

constexpr int kDefaultHeadlessFrames = 192;  // three seconds at the fixed step

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: workbench [--headless] [--frames N] [--scene NAME] [--content DIR] [--data-dir DIR]\n"
                 "                 [--seed N] [--screenshot FILE] [--screenshots DIR] [--check-content]\n");
}

int CheckContent(wb::TemplateLibrary& library) {
    const wb::ContentErrors errors = library.CheckAll();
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
    RegisterAllComponents(world.components());
    auto& library = world.AddService<wb::TemplateLibrary>(world, wb::FindContentRoot(options.contentDir, argv[0]));

    if (options.checkContent) {
        world.log().SetEchoToStderr(false);
        return CheckContent(library);
    }

    world.SetSceneSource(library.SceneSource());
    const std::string scene = options.scene.empty() ? "sample" : options.scene;
    if (!world.LoadSceneNow(scene)) return 1;

    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    const int ran = wb::HeadlessRunner(world).Run(frames);
    std::printf("workbench: scene \"%s\" ran %d frames (%.2f s of game time) headless\n", scene.c_str(), ran,
                world.time().time);
    return 0;
}
