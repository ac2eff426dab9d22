/*
 * Builds an AppOptions from the command line with CLI11. Plain flags and the scene name are bound
 * straight to fields of the result, while optional settings are parsed into locals and copied over
 * afterwards, so a reader can tell an option left out from one given with a default-looking value.
 * Help, version and parse errors return before that copying and leave the optional fields empty.
 * The gallery setting comes last, because it switches on other options and looks at the sizes
 * already copied.
 */
#include "engine/app/app_options.h"

#include <climits>

#include <CLI/CLI.hpp>

namespace wb {

namespace {

// CLI11 fills plain values; each optional field is set only when its option
// was given.
template <class T>
void KeepIfGiven(const CLI::Option* option, const T& value, std::optional<T>& out) {
    // The count is filled in by parsing, so this gives an answer only after app.parse. `--frames
    // 0` counts 1 and sets the optional to 0, while no `--frames` at all leaves it empty.
    if (option->count() > 0) out = value;
}

// CLI11 takes the next word as an option's value even when it is another
// option ("--data-dir --headless"); a value never starts with "--".
const CLI::Validator kNotAnOption(
    [](const std::string& value) {
        // Searching from position 0 only makes this a prefix test. CLI11 takes an empty string as
        // "valid" and any other text as the error message; a value with a single dash, such as
        // "-x", passes this test.
        return value.rfind("--", 0) == 0 ? "takes a value, not the option " + value : std::string();
    },
    "", "not an option");

}  // namespace

// CLI11 starts reading at argv[1], so argv[0] has to be the program name. Parse errors come back
// as text in `errors` instead of as exceptions.
AppOptions AppOptions::Parse(int argc, const char* const* argv, std::string_view version) {
    AppOptions o;
    CLI::App app("Workbench: repair furniture for your customers, in a window or headless.", "workbench");
    app.set_version_flag("--version", std::string(version));
    // Options inherit these defaults when they are added, so this has to stand before the first
    // add_option. It keeps the zeros of the locals below out of the help text.
    app.option_defaults()->always_capture_default(false);

    // The zeros are placeholders. The range checks look only at words the user typed, and
    // KeepIfGiven drops a local whose option was absent, so a 0 outside an option's range never
    // reaches the result.
    int frames = 0, screenshotEvery = 0, width = 0, height = 0, levels = 0, level = 0;
    unsigned seed = 0;
    std::string dataDir, contentDir, screenshot, screenshots, report, memoryLog, record, replay, gallery;

    // A flag needs no local: absent and false mean the same, so it can write into the result
    // directly.
    app.add_flag("--headless", o.headless, "Run without a window, at a fixed step of 1/64 s");
    app.add_flag("--check-content", o.checkContent, "Load every template and scene and list every problem");
    // 0 is allowed and differs from leaving the option out: the runners then return without a
    // single tick.
    auto* framesOption =
        app.add_option("--frames", frames, "Frames to run, then exit")->check(CLI::Range(0, INT_MAX));
    app.add_option("--scene", o.scene, "First scene (default: lobby)")->check(kNotAnOption);
    auto* contentOption = app.add_option("--content", contentDir, "Content folder")->check(kNotAnOption);
    auto* dataOption = app.add_option("--data-dir", dataDir, "Folder of the save files")->check(kNotAnOption);
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    auto* widthOption =
        app.add_option("--width", width, "Window or picture width in pixels")->check(CLI::Range(1, 16384));
    auto* heightOption =
        app.add_option("--height", height, "Window or picture height in pixels")->check(CLI::Range(1, 16384));
    auto* shotOption = app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file")
                           ->check(kNotAnOption);
    auto* shotsOption = app.add_option("--screenshots", screenshots, "Write PNG pictures into this folder")
                            ->check(kNotAnOption);
    auto* everyOption = app.add_option("--screenshot-every", screenshotEvery, "Frames between those pictures")
                            ->check(CLI::Range(1, 16384));
    app.add_flag("--autoplay", o.autoplay, "The bot plays the levels");
    auto* levelsOption = app.add_option("--levels", levels, "Levels the bot plays (default 3)")
                             ->check(CLI::Range(1, 1'000'000));
    auto* reportOption =
        app.add_option("--report", report, "Write the bot's JSON report to this file")->check(kNotAnOption);
    app.add_flag("--video", o.video, "The bot watches the rewarded video on each success screen");
    app.add_flag("--ads-fail", o.adsFail, "The simulated ad network never fills an ad");
    app.add_flag("--no-draw", o.noDraw, "Headless runs draw nothing");
    auto* memoryOption =
        app.add_option("--memory-log", memoryLog, "Write the resident memory after each level to this file")
            ->check(kNotAnOption);
    auto* levelOption = app.add_option("--level", level, "Play level template N first (Levels/LevelN)")
                            ->check(CLI::Range(1, INT_MAX));
    app.add_flag("--bonus-levels", o.bonusLevels,
                 "A bonus level follows every four cleared levels (off in the shipped game)");
    auto* recordOption =
        app.add_option("--record", record, "Write what the pointer did, frame by frame, to this file")
            ->check(kNotAnOption);
    auto* replayOption =
        app.add_option("--replay", replay, "Play a recorded run back, headless or in the window")
            ->check(kNotAnOption);
    // The name is looked up at once, so `--no-draw` has to be added above this point. The same
    // holds for the get_option calls below.
    auto* galleryOption = app.add_option("--gallery", gallery,
                                         "The bot plays headless and writes a picture of each job kind here")
                              ->check(kNotAnOption)
                              ->excludes("--no-draw");
    // A replay starts the run the way the recording says.
    for (CLI::Option* fromTheFile :
         {levelOption, recordOption, seedOption, widthOption, heightOption, levelsOption, framesOption,
          app.get_option("--autoplay"), app.get_option("--scene"), app.get_option("--video"),
          app.get_option("--ads-fail"), app.get_option("--bonus-levels"), galleryOption})
        replayOption->excludes(fromTheFile);

    // Both Call types derive from ParseError, so their handlers have to come first; otherwise
    // `--help` would end up as an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        o.exitAtOnce = true;
        // Nothing is printed here; the caller gets the text and does the output.
        o.output = app.help();
        return o;
    } catch (const CLI::CallForVersion&) {
        o.exitAtOnce = true;
        o.output = std::string(version) + "\n";
        return o;
    } catch (const CLI::ParseError& e) {
        // CLI11 throws at the first problem, so `errors` holds at most one message even when
        // several options are wrong.
        o.errors.push_back(e.what());
        return o;
    }
    // The order among these copies is free, but all of them belong before the gallery block, which
    // reads gallery, width and height from the result.
    KeepIfGiven(framesOption, frames, o.frames);
    KeepIfGiven(seedOption, seed, o.seed);
    KeepIfGiven(widthOption, width, o.width);
    KeepIfGiven(heightOption, height, o.height);
    KeepIfGiven(everyOption, screenshotEvery, o.screenshotEvery);
    KeepIfGiven(levelsOption, levels, o.levels);
    KeepIfGiven(dataOption, dataDir, o.dataDir);
    KeepIfGiven(contentOption, contentDir, o.contentDir);
    KeepIfGiven(shotOption, screenshot, o.screenshot);
    KeepIfGiven(shotsOption, screenshots, o.screenshots);
    KeepIfGiven(reportOption, report, o.report);
    KeepIfGiven(memoryOption, memoryLog, o.memoryLog);
    KeepIfGiven(levelOption, level, o.level);
    KeepIfGiven(recordOption, record, o.record);
    KeepIfGiven(replayOption, replay, o.replay);
    KeepIfGiven(galleryOption, gallery, o.gallery);
    if (o.gallery) {
        // A bonus level comes after the fourth, so the bonus screen is pictured too.
        o.headless = o.autoplay = o.bonusLevels = true;
        // Phone portrait, small enough files.
        if (!o.width && !o.height) {
            // This applies only when neither size was given. `--gallery out --width 600` keeps 600
            // and leaves the height empty.
            o.width = 720;
            o.height = 1280;
        }
    }
    return o;
}

}  // namespace wb
