/*
 * Makes a run repeatable by recording its starting conditions and restoring them for a replay.
 * When recording, PrepareRecording fixes the seed and RecordingHeader notes the seed, screen size,
 * start time and choices of the run. For a replay, LoadReplay puts these back into the options
 * before the world is built, and RunReplay feeds the recorded pointer input to the game. Both
 * kinds of run use UseRunClock, so the game's date and time follow played time instead of the
 * computer's clock.
 */
#include "app/workbench/run_recording.h"

#include <cstdio>
#include <fstream>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/autoplay_report.h"
#include "engine/app/app_options.h"
#include "engine/app/replay_runner.h"
#include "engine/app/stop_signals.h"
#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"
#include "game/archive/level_template_count.h"
#include "game/archive/random_generator.h"
#include "game/frame/define.h"
#include "game/frame/game_environment.h"

namespace {

// The replay file stores the start time in this unit, and main turns it back into a time point.
std::int64_t NanosecondsSinceEpoch(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

}  // namespace

// Has to run before InstallGame, which reads the seed, the size and the ads setting from these
// options. On failure the options are untouched.
std::optional<wb::PointerRecording> LoadReplay(wb::AppOptions& options, std::string_view gameVersion) {
    std::string error;
    auto recording = wb::ReadRecording(*options.replay, gameVersion, error);
    if (!recording) {
        std::fprintf(stderr, "workbench: cannot replay %s: %s\n", options.replay->c_str(), error.c_str());
        return std::nullopt;
    }
    options.seed = static_cast<unsigned>(recording->seed);
    options.width = static_cast<int>(recording->screenSize.x);
    options.height = static_cast<int>(recording->screenSize.y);
    options.scene = recording->scene;
    // Zero stands for no chosen level, as RecordingHeader writes it.
    if (recording->level > 0) options.level = recording->level;
    options.adsFail = recording->adsFail;
    options.bonusLevels = recording->bonusLevels;
    return recording;
}

// Call before the services are installed, since the seed chosen here must be the one they use.
bool PrepareRecording(wb::AppOptions& options) {
    // Without a seed in the options the generator would not be seeded from them, and the header
    // would have no true value to keep.
    if (!options.seed) options.seed = static_cast<unsigned>(wb::RandomGenerator::LocalTimeTicks());
    // Opening the file now shows a bad path before a long run instead of after it. It also empties
    // a file already there; the recording itself is written when the run ends.
    if (std::ofstream(*options.record, std::ios::binary | std::ios::trunc)) return true;
    std::fprintf(stderr, "workbench: cannot write the replay file %s\n", options.record->c_str());
    return false;
}

// Levels are counted by loading them, so a template that exists but does not load is not counted
// as playable.
bool LevelChoiceExists(wb::TemplateLibrary& library, int level) {
    const std::int32_t count = wb::CalculateMaxLevelInFolder(
        wb::Define::FolderNameLevel,
        [&library](const std::string& path) { return library.Load(path) != nullptr; });
    // With 12 levels, 1 and 12 pass while 0 and 13 do not. With a count of zero no number passes,
    // which is why that case has its own message.
    if (level >= 1 && level <= count) return true;
    if (count == 0)
        std::fprintf(stderr, "workbench: no level %d: there are no levels under %s/%s\n", level,
                     library.contentRoot().c_str(), std::string(wb::Define::FolderNameLevel).c_str());
    else
        std::fprintf(stderr, "workbench: no level %d: the levels are 1 to %d (%s/Level1 to Level%d)\n", level,
                     count, std::string(wb::Define::FolderNameLevel).c_str(), count);
    return false;
}

void UseRunClock(wb::World& world, std::chrono::system_clock::time_point start) {
    auto* environment = world.GetService<wb::GameEnvironment>();
    if (!environment) return;
    // The clock reads the world each time it is asked, so the world must outlive its use. The
    // start is copied.
    environment->SetClock([&world, start] {
        // Unscaled time keeps the clock independent of the game's time scale. A start at 12:00:00
        // with 90.5 s played reads 12:01:30.5.
        const std::chrono::duration<double> played(world.time().unscaledTime);
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(played);
    });
}

// Call once the renderer is installed, because the pointer has its final screen size only then.
wb::PointerRecording RecordingHeader(const wb::AppOptions& options, const wb::Pointer& pointer,
                                     std::string_view gameVersion,
                                     std::chrono::system_clock::time_point start) {
    wb::PointerRecording header;
    header.gameVersion = gameVersion;
    header.seed = options.seed.value_or(0);
    // Taken from the pointer and not from the options, since pointer positions belong to the size
    // the run really got.
    header.screenSize = pointer.screenSize();
    header.startTimeNs = NanosecondsSinceEpoch(start);
    header.scene = options.scene;
    header.level = options.level.value_or(0);
    if (options.autoplay) {
        // Without --levels this notes the bot's own default, so the watcher later plans for the
        // same number. Outside autoplay the field is left alone, and RunReplay takes a count above
        // zero as the sign of a bot's run.
        header.autoplayLevels = options.levels.value_or(wb::AutoplayOptions{}.levels);
        header.autoplayVideo = options.video;
    }
    header.adsFail = options.adsFail;
    header.bonusLevels = options.bonusLevels;
    return header;
}

int RunReplay(wb::World& world, wb::Renderer& renderer, wb::Pointer& pointer,
              const wb::PointerRecording& recording, const wb::AppOptions& options) {
    // Recorded positions are meant for this size, so it replaces whatever size the surface gave
    // the pointer.
    pointer.SetScreenSize(recording.screenSize);
    // The bot that made the recording, watching the same frames: it takes the
    // same notes, while its own gestures go to a pointer nothing reads.
    wb::Pointer unheard;
    // Stays empty for a person's recording; there are then no level lines and no report.
    std::optional<wb::AutoplayBot> watcher;
    if (recording.autoplayLevels > 0) {
        wb::AutoplayOptions botOptions;
        botOptions.levels = recording.autoplayLevels;
        botOptions.takeVideo = recording.autoplayVideo;
        watcher.emplace(world, unheard, botOptions);
        watcher->SetOnLevel(
            [](const wb::AutoplayLevel& level) { std::printf("%s\n", wb::LevelLine(level).c_str()); });
    }
    const auto afterFrame = [&] {
        if (!watcher) return;
        // The watcher works out its gestures on its own pointer, so that one needs the same screen
        // size before each step.
        unheard.SetScreenSize(pointer.screenSize());
        watcher->Step();
    };
    wb::PointerPlayback playback(recording);
    const int ran = options.headless ? wb::RunReplayHeadless(world, pointer, playback, afterFrame)
                                     : wb::RunReplayInWindow(world, renderer, pointer, playback, afterFrame);

    // An absent report path and an empty one both mean no report. Writing comes before the signal
    // check, so a stopped replay still leaves a report of the levels noted so far.
    if (const std::string report = options.report.value_or(""); !report.empty()) {
        if (!watcher) {
            std::fprintf(stderr,
                         "workbench: the replay is of a person's play: there is no bot report to write\n");
            return 1;
        }
        if (!wb::WriteReport(report, watcher->levels())) {
            std::fprintf(stderr, "workbench: cannot write the report to %s\n", report.c_str());
            return 1;
        }
    }
    // A stopped replay is not a success even if its report was written: signal 15 gives 143.
    if (const int signal = wb::StopSignals::Received()) {
        std::fprintf(stderr,
                     "workbench: replay stopped by signal %d after %d of %zu frames; saves are complete\n",
                     signal, ran, recording.frames.size());
        return 128 + signal;
    }
    std::printf("workbench: replayed %d of %zu frames (%.1f s of game time)\n", ran, recording.frames.size(),
                world.time().unscaledTime);
    return 0;
}
