// No two shipped levels mend the same piece of furniture with the same set of
// job kinds: a level that would only repeat another one gets jobs of its own.
// Read from the level files themselves, so a level joins by being written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wb::test {
namespace {

using nlohmann::json;

// Searches only the direct children of `root`, in file order, and the first match wins. The result
// points into `root`, so it is valid only as long as that document lives unchanged. Null means
// there is no child list or no child of that name.
const json* FindChild(const json& root, const std::string& name) {
    if (!root.contains("children")) return nullptr;
    for (const json& child : root["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// Works like FindChild, but over an object's own components: the first of the given type is
// returned, as a pointer into `object`, or null when there is none.
const json* FindComponent(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& component : object["components"])
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

// An unset reference may be absent or null, and both read as an empty name. The is_object check
// has to come first because value() throws on anything but an object.
std::string ReferredName(const json& settings, const char* field) {
    if (!settings.contains(field) || !settings[field].is_object()) return {};
    return settings[field].value("object", "");
}

// The furniture a level mends and the kinds of the jobs its stages play.
struct FurnitureAndKinds {
    std::string furniture;
    std::set<std::string> kinds;
    // Orders by furniture first and by the kinds only on a tie, so as a map key two levels are
    // equal exactly when both the piece and the whole set match.
    bool operator<(const FurnitureAndKinds& other) const {
        return furniture != other.furniture ? furniture < other.furniture : kinds < other.kinds;
    }
};

// Follows the references by name: LevelMap to its stages, each StageBase to its job list, each job
// to its components. Stages and jobs are looked up as children of the root, not of one another. A
// reference that leads nowhere is skipped, so a job counts only when a stage lists it.
FurnitureAndKinds ReadLevel(const json& root) {
    FurnitureAndKinds out;
    const json* map = FindComponent(root, "LevelMap");
    // The empty result is caught by the caller, which fails on a level without furniture.
    if (!map || !map->contains("settings")) return out;
    const json& settings = (*map)["settings"];
    out.furniture = ReferredName(settings, "_successEffectFurniture");
    for (const json& stageRef : settings.value("_stages", json::array())) {
        const json* stage = FindChild(root, stageRef.value("object", ""));
        const json* list = stage ? FindComponent(*stage, "StageBase") : nullptr;
        if (!list || !list->contains("settings")) continue;
        for (const json& jobRef : (*list)["settings"].value("_jobList", json::array())) {
            const json* job = FindChild(root, jobRef.value("object", ""));
            if (!job || !job->contains("components")) continue;
            for (const json& component : (*job)["components"]) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test: "JobHammer" passes and "StageBase" does not.
                const std::string type = component.value("type", "");
                // The scripted moves beside a job are no job of their own.
                if (type.rfind("Job", 0) == 0 && type != "JobHandleEventBase") out.kinds.insert(type);
            }
        }
    }
    return out;
}

// Counts up from 1 in each folder and stops at the first missing number, so Level1, Level2 and
// Level4 would give two files.
std::vector<std::filesystem::path> ShippedLevelFiles() {
    const std::filesystem::path content(WB_CONTENT_DIR);
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"Levels", "BonusLevels"})
        for (int n = 1;; ++n) {
            const auto file = content / folder / ("Level" + std::to_string(n) + ".json");
            if (!std::filesystem::exists(file)) break;
            files.push_back(file);
        }
    return files;
}

TEST(ShippedLevelFurniture, ReadsTheFurnitureAndTheKindsOfTheStagedJobs) {
    const json level = json::parse(R"json({"name": "Level",
        "components": [{"type": "LevelMap", "settings": {
            "_successEffectFurniture": {"object": "Sofa"},
            "_stages": [{"object": "Stage (1)"}, {"object": "Stage (2)"}]}}],
        "children": [
            {"name": "Sofa"},
            {"name": "Job (Seat)", "components": [{"type": "JobSewMesh"}, {"type": "JobHandleEventBase"}]},
            {"name": "Job (Back)", "components": [{"type": "JobSewMesh"}]},
            {"name": "Job (Rail)", "components": [{"type": "JobHammer"}]},
            {"name": "Job (Unstaged)", "components": [{"type": "JobPaint"}]},
            {"name": "Stage (1)", "components": [{"type": "StageBase", "settings": {
                "_jobList": [{"object": "Job (Seat)"}, {"object": "Job (Back)"}]}}]},
            {"name": "Stage (2)", "components": [{"type": "StageBase", "settings": {
                "_jobList": [{"object": "Job (Rail)"}, {"object": "Job (Missing)"}]}}]}]})json");
    // Seat and Back both sew and merge into one kind, Paint is on no stage's list, and the missing
    // job is passed over, which leaves two kinds.
    const FurnitureAndKinds read = ReadLevel(level);
    EXPECT_EQ(read.furniture, "Sofa");
    EXPECT_EQ(read.kinds, (std::set<std::string>{"JobHammer", "JobSewMesh"}));
}

TEST(ShippedLevelFurniture, NoTwoLevelsShareTheFurnitureAndTheirSetOfJobKinds) {
    const std::vector<std::filesystem::path> files = ShippedLevelFiles();
    ASSERT_FALSE(files.empty());
    std::map<FurnitureAndKinds, std::string> seen;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        // With exceptions turned off, a malformed or unreadable file yields a discarded value, so
        // the assertion below can name the file instead of the test dying on a throw.
        const json root = json::parse(in, nullptr, false);
        ASSERT_FALSE(root.is_discarded()) << file;
        const FurnitureAndKinds level = ReadLevel(root);
        // Empty results must be ruled out before the map is used, or two levels that failed to
        // read would share a key and be reported as repeats.
        ASSERT_FALSE(level.furniture.empty()) << file << " names no furniture";
        ASSERT_FALSE(level.kinds.empty()) << file << " stages no job";
        const std::string name = file.parent_path().filename().string() + "/" + file.stem().string();
        // emplace leaves an existing entry alone, so on a clash `it` still holds the earlier
        // level's name for the message.
        const auto [it, added] = seen.emplace(level, name);
        EXPECT_TRUE(added) << name << " mends " << level.furniture << " with the same jobs as " << it->second;
    }
}

}  // namespace
}  // namespace wb::test
