#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// The command line, parsed once. Options the engine does not know are kept
// for the game to read ("--autoplay", "--levels 3").
struct AppOptions {
    bool headless = false;
    bool checkContent = false;
    std::optional<int> frames;              // headless: how many frames to run
    std::optional<std::string> dataDir;     // overrides the per-user data folder
    std::optional<std::string> contentDir;  // overrides the content folder
    std::optional<unsigned> seed;
    std::optional<std::string> screenshot;   // one PNG at the end
    std::optional<std::string> screenshots;  // a folder of PNGs
    std::optional<int> screenshotEvery;      // frames between PNGs in that folder
    std::optional<int> width;                // window or offscreen size in pixels
    std::optional<int> height;
    std::string scene;                         // first scene; empty means the game's choice
    std::map<std::string, std::string> extra;  // --name value, or --name with ""
    std::vector<std::string> errors;

    bool Has(const std::string& name) const { return extra.count(name) != 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    int GetInt(const std::string& name, int fallback) const;

    static AppOptions Parse(int argc, const char* const* argv);
};

}  // namespace wb
