// Workbench: the game in a window, or headless with a fixed step.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/workbench/autoplay_run.h"
#include "app/workbench/content_rules.h"
#include "app/workbench/gallery_run.h"
#include "app/workbench/game_setup.h"
#include "app/workbench/run_recording.h"
#include "engine/app/app_options.h"
#include "engine/app/content_root.h"
#include "engine/app/data_folder.h"
#include "engine/app/display_check.h"
#include "engine/app/headless_runner.h"
#include "engine/app/stop_signals.h"
#include "engine/app/window_runner.h"
#include "engine/assets/template_library.h"
#include "engine/audio/clip_bank.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/input/pointer_recording.h"
#include "engine/render/renderer.h"
#include "game/archive/archive_problems.h"
#include "game/frame/game_environment.h"
#include "game/jobs/framework/job_content_check.h"
#include "game/jobs/shaping/needle/needle_sew_content_check.h"
#include "game/jobs/surface/clean/clean_content_check.h"

namespace {

constexpr int kDefaultHeadlessFrames = 192;  // three seconds at the fixed step
constexpr int kDefaultScreenshotEvery = 64;  // one a second at the fixed step
constexpr const char* kFirstScene = "lobby";
constexpr const char* kVersion = "workbench 0.1.0";
constexpr const char* kLevelToPlayFirst = "Levels/Level1";

// 128 + the signal: the shell's convention for a run a signal ended.
int StoppedBySignal(int ran) {
    const int signal = wb::StopSignals::Received();
    std::fprintf(stderr, "workbench: stopped by signal %d after %d frames; saves are complete\n", signal,
                 ran);
    return 128 + signal;
}

int CheckContent(wb::TemplateLibrary& library) {
    wb::ContentErrors errors = library.CheckAll();
    // Content the game cannot play a single level of is broken, however clean.
    if (std::filesystem::is_directory(library.contentRoot()) && !library.Exists(kLevelToPlayFirst))
        errors.push_back({kLevelToPlayFirst, "", "no level templates: the game has nothing to play"});
    // Rules that make a level winnable, beyond what loading sees.
    const wb::ContentErrors rules = wb::CheckGameContentRules(library);
    errors.insert(errors.end(), rules.begin(), rules.end());
    // Levels whose jobs could never complete.
    for (wb::ContentError& e : wb::CheckJobContent(library)) errors.push_back(std::move(e));
    // Rules of the game that no single template shows.
    const wb::ContentErrors unwinnable = wb::CheckCleanJobsReachable(library);
    errors.insert(errors.end(), unwinnable.begin(), unwinnable.end());
    const wb::ContentErrors needles = wb::CheckNeedleSewJobs(library);
    errors.insert(errors.end(), needles.begin(), needles.end());
    for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
    std::printf("content check: %zu problem(s) under %s\n", errors.size(), library.contentRoot().c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Progress lines reach a pipe or a log as they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wb::StopSignals::Install();
    wb::AppOptions options = wb::AppOptions::Parse(argc, argv, kVersion);
    if (options.exitAtOnce) {
        std::fputs(options.output.c_str(), stdout);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) std::fprintf(stderr, "workbench: %s\n", e.c_str());
        std::fprintf(stderr, "workbench: run with --help for the options\n");
        return 2;
    }
    // Recorded and replayed runs start from the same seed and clock.
    auto start = std::chrono::system_clock::now();
    std::optional<wb::PointerRecording> replay;
    if (options.replay) {
        replay = LoadReplay(options, kVersion);
        if (!replay) return 2;
        start = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds(replay->startTimeNs)));
    }
    if (options.record && !PrepareRecording(options)) return 2;
    if (!options.headless && !options.checkContent) {
        std::string why;
        if (!wb::DisplayAvailable(why)) {
            std::fprintf(stderr, "workbench: cannot open a window: %s; use --headless to run without one\n",
                         why.c_str());
            return 2;
        }
    }

    wb::World world;
    auto& library = InstallContent(world, wb::FindContentRoot(options.contentDir, argv[0]));

    if (options.checkContent) {
        // Sounds are synthesized, not files: the check needs their loader too.
        wb::InstallClipLoader(library, std::make_shared<wb::ClipBank>());
        world.log().SetEchoToStderr(false);
        return CheckContent(library);
    }

    if (options.level && !LevelChoiceExists(library, *options.level)) return 2;
    if (options.autoplay && !AutoplayHasALevel(library)) return 1;

    // Said once at start; the saves then report their own failures per file.
    const std::filesystem::path dataFolder = wb::FindDataFolder(options.dataDir);
    wb::CheckDataFolder(
        dataFolder, wb::ArchiveProblems([&world](const std::string& line) { world.log().Warning(line); }));

    // --no-draw: headless runs that only need the game, not its pictures.
    const bool draw = !(options.headless && options.noDraw);
    wb::Renderer* shown = InstallGame(world, library, options, dataFolder, draw);
    if (!shown) return 1;
    wb::Renderer& renderer = *shown;
    if (renderer.canDraw()) wb::KeepVideoDriverUntilExit();
    auto& pointer = *world.GetService<wb::Pointer>();
    if (auto* environment = world.GetService<wb::GameEnvironment>()) {
        environment->SetFirstLevel(options.level);
        environment->SetUseBonusLevels(options.bonusLevels);
    }
    if (options.record || replay) UseRunClock(world, start);
    std::optional<wb::PointerRecorder> recorder;
    if (options.record) recorder.emplace(pointer, RecordingHeader(options, pointer, kVersion, start));
    // The recording is written however the run ends; a run that cannot keep it fails.
    const auto finish = [&](int code) {
        std::string error;
        if (recorder && !wb::WriteRecording(*options.record, recorder->recording(), error)) {
            std::fprintf(stderr, "workbench: %s\n", error.c_str());
            return code == 0 ? 1 : code;
        }
        return code;
    };
    const bool autoplay = options.autoplay;
    // Autoplay takes its own pictures of the moments that matter.
    if (options.screenshots && !autoplay)
        renderer.SetScreenshotFolder(*options.screenshots,
                                     options.screenshotEvery.value_or(kDefaultScreenshotEvery));

    // The game starts in the lobby, whose manager host starts the services.
    // A level chosen by number is played at once, without the lobby first.
    const std::string scene = !options.scene.empty() ? options.scene : options.level ? "play" : kFirstScene;
    if (!world.LoadSceneNow(scene)) {
        std::fprintf(stderr, "workbench: no scene \"%s\"\n", scene.c_str());
        return 1;
    }

    if (replay) return RunReplay(world, renderer, pointer, *replay, options);
    if (options.gallery) return finish(RunGallery(world, renderer, pointer, options, library));
    if (autoplay) return finish(RunAutoplay(world, renderer, pointer, options));

    if (!options.headless) {
        const int ran = wb::WindowRunner(world, renderer, pointer).Run(options.frames);
        if (wb::StopSignals::Received()) return finish(StoppedBySignal(ran));
        if (options.screenshot) {
            // The window is gone from view; draw the final state once more for the file.
            renderer.RequestScreenshot(*options.screenshot);
            renderer.RenderFrame(world);
        }
        std::printf("workbench: scene \"%s\" ran %d frames\n", scene.c_str(), ran);
        return finish(0);
    }

    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    wb::HeadlessRunner runner(world);
    int ran = runner.Run(frames > 0 ? frames - 1 : 0);
    if (frames > 0) {
        if (options.screenshot) renderer.RequestScreenshot(*options.screenshot);
        ran += runner.Run(1);
    }
    if (wb::StopSignals::Received()) return finish(StoppedBySignal(ran));
    std::printf("workbench: scene \"%s\" ran %d frames (%.2f s of game time) headless\n", scene.c_str(), ran,
                world.time().time);
    return finish(0);
}
