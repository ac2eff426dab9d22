#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The command line, parsed once. Unknown options, missing or malformed
// values and numbers out of range are errors; --help and --version ask the
// program to print `output` and exit.
struct AppOptions {
    bool headless = false;
    bool checkContent = false;
    std::optional<int> frames;              // how many frames to run
    std::optional<std::string> dataDir;     // overrides the per-user data folder
    std::optional<std::string> contentDir;  // overrides the content folder
    std::optional<unsigned> seed;
    std::optional<std::string> screenshot;   // one PNG at the end
    std::optional<std::string> screenshots;  // a folder of PNGs
    std::optional<int> screenshotEvery;      // frames between PNGs in that folder
    std::optional<int> width;                // window or offscreen size in pixels
    std::optional<int> height;
    std::string scene;  // first scene; empty means the game's choice

    // The bot plays levels (see RunAutoplay).
    bool autoplay = false;
    std::optional<int> levels;  // how many levels the bot plays
    std::optional<std::string> report;
    bool video = false;                    // the bot watches the rewarded video on the success screen
    bool adsFail = false;                  // the simulated ad network never fills
    bool noDraw = false;                   // headless without any drawing
    std::optional<std::string> memoryLog;  // the bot writes "<level> <resident KiB>" per level here
    std::optional<int> level;              // level template played first, from 1
    bool bonusLevels = false;              // a bonus level follows every few cleared levels
    // The bot plays headless and writes one picture per job kind here (implies --headless --autoplay).
    std::optional<std::string> gallery;

    std::optional<std::string> record;  // the pointer's frames are written to this file
    std::optional<std::string> replay;  // plays a recorded run back

    std::vector<std::string> errors;
    // Set when the program should print `output` (usage or version) on
    // stdout and exit with 0 at once.
    bool exitAtOnce = false;
    std::string output;

    static AppOptions Parse(int argc, const char* const* argv, std::string_view version = "workbench");
};

}  // namespace wb
