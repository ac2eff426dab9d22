/*
 * Plays levels with the bot, headless or in a window, and turns the outcome into an exit code.
 * RunAutoplay hooks the optional screenshots and memory log into the bot as callbacks, lets a
 * runner call the bot's Step, then writes the report and judges how the run ended.
 * AutoplayHasALevel is a separate check that prints its own error.
 */
#include "app/workbench/autoplay_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/autoplay_report.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/app/stop_signals.h"
#include "engine/app/window_runner.h"
#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kDefaultLevels = 3;
constexpr const char* kLevelOne = "Levels/Level1";

// The count goes into job pictures only: the second job of level 3 gives level03-job2.png, while
// another kind keeps one name per level. Names are cut at 95 characters.
std::string PictureName(const std::string& what, int level, int count) {
    char name[96];
    if (what == "job")
        std::snprintf(name, sizeof name, "level%02d-job%d.png", level, count);
    else
        std::snprintf(name, sizeof name, "level%02d-%s.png", level, what.c_str());
    return name;
}

// The process's resident memory in KiB (Linux), or 0 where unknown.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts in pages, so 500 resident pages of 4096 bytes give 500 * 4 = 2000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

bool AutoplayHasALevel(wb::TemplateLibrary& library) {
    if (library.Load(kLevelOne)) return true;
    std::fprintf(stderr, "workbench: autoplay has no level to play: %s under %s is missing or malformed\n",
                 kLevelOne, library.contentRoot().c_str());
    return false;
}

int RunAutoplay(wb::World& world, wb::Renderer& renderer, wb::Pointer& pointer,
                const wb::AppOptions& options) {
    wb::AutoplayOptions botOptions;
    botOptions.levels = options.levels.value_or(kDefaultLevels);
    botOptions.takeVideo = options.video;
    wb::AutoplayBot bot(world, pointer, botOptions);

    std::filesystem::path pictures;
    std::map<std::pair<int, std::string>, int> taken;
    // pictures stays empty when no screenshots can be taken, and the closing message relies on
    // that.
    if (options.screenshots && renderer.canDraw()) {
        pictures = *options.screenshots;
        std::error_code error;
        std::filesystem::create_directories(pictures, error);
        // The callback refers to locals of this function, which outlive the run. A new map entry
        // starts at 0, so the first picture of a kind in a level counts as 1.
        bot.SetSnapshot([&](const std::string& what, int level) {
            const int count = ++taken[{level, what}];
            renderer.RequestScreenshot(pictures / PictureName(what, level, count));
        });
    }
    std::ofstream memoryLog;
    if (options.memoryLog) {
        // Opened before the run, so a path that cannot be written ends it before a level is
        // played.
        memoryLog.open(*options.memoryLog);
        if (!memoryLog) {
            std::fprintf(stderr, "workbench: cannot write the memory log %s\n", options.memoryLog->c_str());
            return 1;
        }
    }
    bot.SetOnLevel([&memoryLog](const wb::AutoplayLevel& level) {
        std::printf("%s\n", wb::LevelLine(level).c_str());
        // endl flushes after each level, so the lines so far survive if the process dies later.
        if (memoryLog.is_open()) memoryLog << level.number << ' ' << ResidentKiB() << std::endl;
    });

    const auto step = [&bot] { return bot.Step(); };
    if (options.headless) {
        // Bounded by the bot's own per-level limit; this is only a backstop.
        const double maxSeconds = (botOptions.maxSecondsPerLevel + 60) * botOptions.levels;
        // Run gets a number of fixed steps, not seconds. With a limit of 240 s, for instance, 3
        // levels would have (240 + 60) * 3 = 900 s to convert.
        wb::HeadlessRunner(world).Run(static_cast<int>(maxSeconds / wb::HeadlessRunner::kFixedStep), step);
    } else {
        // The same bot at the clock's pace, for watching it play; closing the window stops it.
        wb::WindowRunner(world, renderer, pointer).Run(std::nullopt, step);
    }

    const auto& levels = bot.levels();
    // Written before the checks below, so a stopped or short run still leaves a report of the
    // levels it recorded. An empty path means no report.
    if (const std::string report = options.report.value_or("");
        !report.empty() && !wb::WriteReport(report, levels)) {
        std::fprintf(stderr, "workbench: cannot write the report to %s\n", report.c_str());
        return 1;
    }
    if (!pictures.empty()) std::printf("workbench: screenshots in %s\n", pictures.c_str());
    // Tested before the level count, because an interrupted run is usually short as well and would
    // be put down to time. The code follows the shell convention: signal 2 gives 130.
    if (const int signal = wb::StopSignals::Received()) {
        std::fprintf(stderr,
                     "workbench: autoplay stopped by signal %d after %zu of %d levels; saves are complete\n",
                     signal, levels.size(), botOptions.levels);
        return 128 + signal;
    }
    // Giving up fails the run whatever the count; a short run without it can only be reported as
    // out of time.
    if (bot.gaveUp() || static_cast<int>(levels.size()) < botOptions.levels) {
        std::fprintf(stderr, "workbench: autoplay stopped after %zu of %d levels: %s\n", levels.size(),
                     botOptions.levels, bot.gaveUp() ? bot.problem().c_str() : "out of time");
        return 1;
    }
    std::printf("workbench: autoplay played %zu levels in %.1f s of game time\n", levels.size(),
                world.time().unscaledTime);
    return 0;
}
