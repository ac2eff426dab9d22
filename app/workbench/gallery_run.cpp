/*
 * Plays levels headless with the autoplay bot while a photographer saves pictures of what the bot
 * reaches. The bot announces moments through its snapshot callback and asks the photographer which
 * strategy to use for a job, so the photographer can steer play towards pictures it needs. Each
 * frame steps the bot and then the photographer, until one of them is done or the frame budget
 * runs out. The exit code is then settled from stop signals, missing pictures and whether the bot
 * gave up.
 */
#include "app/workbench/gallery_run.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/autoplay_report.h"
#include "app/autoplay/gallery_photographer.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/app/stop_signals.h"
#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"

namespace {

// Level templates "Levels/Level1" on without a gap.
int ShippedLevels(wb::TemplateLibrary& library) {
    // Counting stops at the first gap: with Level1 to Level8 and Level10 present, the result is 8.
    int count = 0;
    while (library.Exists("Levels/Level" + std::to_string(count + 1))) ++count;
    return count;
}

// Puts the separator before each word but the first, so an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

}  // namespace

int RunGallery(wb::World& world, wb::Renderer& renderer, wb::Pointer& pointer, const wb::AppOptions& options,
               wb::TemplateLibrary& library) {
    if (!renderer.canDraw()) {
        std::fprintf(stderr, "workbench: the gallery cannot draw: no offscreen GL context\n");
        return 1;
    }
    const std::filesystem::path folder = *options.gallery;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories reports no error for a folder that already exists, so an earlier gallery
    // folder can be used again.
    if (error || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "workbench: cannot make the gallery folder %s\n", folder.c_str());
        return 1;
    }

    wb::AutoplayOptions botOptions;
    // Each shipped level once, the retry after the failed attempt and the
    // bonus levels among them, one after every four.
    const int normal = ShippedLevels(library) + 1;
    // With 8 shipped levels, normal is 9 and the sum is 9 + 2 + 1 = 12 visits. A --levels value
    // replaces the whole sum.
    botOptions.levels = options.levels.value_or(normal + normal / 4 + 1);
    botOptions.takeVideo = options.video;
    wb::AutoplayBot bot(world, pointer, botOptions);
    wb::GalleryPhotographer photographer(folder, [&renderer] { return renderer.ReadPixels(); });
    // These callbacks hold the photographer by reference, so it must stay alive for as long as the
    // bot is stepped.
    bot.SetSnapshot([&photographer](const std::string& what, int) { photographer.OnSnapshot(what); });
    bot.SetStrategyOverride([&photographer](wb::JobBase& job) { return photographer.StrategyFor(job); });
    bot.SetOnLevel([](const wb::AutoplayLevel& level) { std::printf("%s\n", wb::LevelLine(level).c_str()); });

    // A limit in game time, not wall time, for a run that never finishes by itself. At 64 steps a
    // second, a limit of 300 s would be 19200 frames.
    const double maxSeconds = (botOptions.maxSecondsPerLevel + 60) * botOptions.levels;
    wb::HeadlessRunner(world).Run(static_cast<int>(maxSeconds / wb::HeadlessRunner::kFixedStep), [&] {
        // The result is kept rather than returned at once, so that the photographer still gets its
        // step on the bot's last frame.
        const bool over = bot.Step();
        photographer.Step(world);
        return over || photographer.Complete();
    });
    photographer.Finish();

    for (const std::string& problem : photographer.problems())
        std::fprintf(stderr, "workbench: gallery: %s\n", problem.c_str());
    std::printf("workbench: gallery of %zu pictures in %s after %zu levels, %.1f s of game time\n",
                photographer.written().size(), folder.c_str(), bot.levels().size(),
                world.time().unscaledTime);
    // Checked before the missing pictures, since a stopped run naturally lacks some. Signal 2
    // gives exit code 130.
    if (const int signal = wb::StopSignals::Received()) {
        std::fprintf(stderr, "workbench: gallery stopped by signal %d; saves are complete\n", signal);
        return 128 + signal;
    }
    // No return here: the list of missing pictures should still follow the reason the bot gave up.
    if (bot.gaveUp())
        std::fprintf(stderr, "workbench: gallery: the bot gave up: %s\n", bot.problem().c_str());
    const std::vector<std::string> missing = photographer.Missing();
    if (!missing.empty()) {
        std::fprintf(stderr, "workbench: gallery: no picture of %s\n", Joined(missing).c_str());
        return 1;
    }
    return bot.gaveUp() ? 1 : 0;
}
