// The shipped levels as a curve: the first ones teach one job kind each in
// one or two jobs, the rest mend one piece in three or four jobs of different
// kinds, every kind comes back often enough to be practised, and no two
// levels are the same piece with the same work. Read from the level files as
// the generator wrote them, so a level that breaks the curve fails here
// before a player meets it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wb::test {
namespace {

// Every job kind a player works at, by its component name.
const std::vector<std::string> kPlayerJobKinds = {
    "JobHammer",
    "JobScrewDriver",
    "JobSawAndAssembly",
    "JobInstallByDragAndDrop",
    "JobGrabAndDrop",
    "JobRepairByDrag",
    "JobTransformObjectByDrag",
    "JobSlice",
    "JobApplySheet",
    "JobApplyBend",
    "JobPaint",
    "JobClean",
    "JobApplyGlue",
    "JobApplyGlueDrop",
    "JobWoodTurning",
    "JobChisel",
    "JobNeedleSew",
    "JobSewMesh",
};

struct ShippedLevel {
    std::string path;
    std::string furniture;          // the finished piece's object name
    std::vector<std::string> jobs;  // player job kinds in play order
    // The same with the way each job works, where one kind has two: the
    // seam job either unpicks with the knife or sews with the needle.
    std::vector<std::string> ways;
};

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Tolerant readers: a missing or null member reads as empty.
const nlohmann::json& Member(const nlohmann::json& node, const char* key) {
    static const nlohmann::json kNull;
    if (!node.is_object()) return kNull;
    const auto it = node.find(key);
    return it == node.end() ? kNull : *it;
}

std::string Text(const nlohmann::json& node, const char* key) {
    const nlohmann::json& value = Member(node, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The object an object reference names, such as {"object": "Stage (1)"}.
std::string Referenced(const nlohmann::json& reference) {
    return Text(reference, "object");
}

const nlohmann::json& List(const nlohmann::json& node, const char* key) {
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json& value = Member(node, key);
    return value.is_array() ? value : kEmpty;
}

const nlohmann::json* Settings(const nlohmann::json& node, const std::string& type) {
    for (const nlohmann::json& component : List(node, "components"))
        if (Text(component, "type") == type) return &Member(component, "settings");
    return nullptr;
}

// The kind of the job on `node`, empty when it carries none a player works at.
std::string PlayerJobKind(const nlohmann::json& node) {
    for (const nlohmann::json& component : List(node, "components")) {
        const std::string type = Text(component, "type");
        if (std::find(kPlayerJobKinds.begin(), kPlayerJobKinds.end(), type) != kPlayerJobKinds.end())
            return type;
    }
    return {};
}

ShippedLevel ReadLevel(const std::filesystem::path& content, const std::string& path) {
    const nlohmann::json root = ReadJson(content / (path + ".json"));
    ShippedLevel level{path, {}, {}, {}};
    std::map<std::string, const nlohmann::json*> children;
    for (const nlohmann::json& child : List(root, "children"))
        if (!Text(child, "name").empty()) children[Text(child, "name")] = &child;
    const nlohmann::json* map = Settings(root, "LevelMap");
    if (!map) return level;
    level.furniture = Referenced(Member(*map, "_successEffectFurniture"));
    for (const nlohmann::json& stageRef : List(*map, "_stages")) {
        const auto stage = children.find(Referenced(stageRef));
        if (stage == children.end()) continue;
        const nlohmann::json* stageSettings = Settings(*stage->second, "StageBase");
        if (!stageSettings) continue;
        for (const nlohmann::json& jobRef : List(*stageSettings, "_jobList")) {
            const auto job = children.find(Referenced(jobRef));
            if (job == children.end()) continue;
            const std::string kind = PlayerJobKind(*job->second);
            if (kind.empty()) continue;
            level.jobs.push_back(kind);
            const nlohmann::json* settings = Settings(*job->second, kind);
            const std::string mode = settings ? Text(*settings, "_sewMode") : std::string();
            level.ways.push_back(mode.empty() ? kind : kind + " " + mode);
        }
    }
    return level;
}

std::vector<ShippedLevel> ReadFolder(const char* folder) {
    const std::filesystem::path content(WB_CONTENT_DIR);
    std::vector<ShippedLevel> levels;
    for (int n = 1; std::filesystem::exists(content / folder / ("Level" + std::to_string(n) + ".json")); ++n)
        levels.push_back(ReadLevel(content, std::string(folder) + "/Level" + std::to_string(n)));
    return levels;
}

std::set<std::string> KindsOf(const ShippedLevel& level) {
    return {level.jobs.begin(), level.jobs.end()};
}

std::string Describe(const ShippedLevel& level) {
    std::string text = level.path + " (" + level.furniture + ":";
    for (const std::string& job : level.jobs) text += " " + job;
    return text + ")";
}

class LevelCurve : public ::testing::Test {
protected:
    const std::vector<ShippedLevel> levels = ReadFolder("Levels");
    const std::vector<ShippedLevel> bonus = ReadFolder("BonusLevels");
};

TEST_F(LevelCurve, FortyLevelsAndThreeBonusLevelsEachWithWorkToDo) {
    EXPECT_GE(levels.size(), 40u);
    EXPECT_EQ(bonus.size(), 3u);
    for (const std::vector<ShippedLevel>* folder : {&levels, &bonus})
        for (const ShippedLevel& level : *folder) {
            EXPECT_FALSE(level.furniture.empty()) << level.path << " names no finished piece";
            EXPECT_FALSE(level.jobs.empty()) << level.path << " has no job for the player";
        }
}

TEST_F(LevelCurve, TheFirstLevelsTeachOneKindEachThenLevelsMixThreeOrFourKinds) {
    std::set<std::string> taught;
    std::size_t i = 0;
    for (; i < levels.size() && levels[i].jobs.size() <= 2; ++i) {
        std::set<std::string> fresh;
        for (const std::string& kind : KindsOf(levels[i]))
            if (!taught.count(kind)) fresh.insert(kind);
        EXPECT_EQ(fresh.size(), 1u) << Describe(levels[i]) << " should bring exactly one new kind";
        taught.insert(fresh.begin(), fresh.end());
    }
    EXPECT_EQ(taught.size(), kPlayerJobKinds.size()) << "every kind is taught before the levels mix them";
    for (; i < levels.size(); ++i) {
        const ShippedLevel& level = levels[i];
        EXPECT_GE(level.jobs.size(), 3u) << Describe(level) << " comes after the teaching levels";
        EXPECT_LE(level.jobs.size(), 4u) << Describe(level);
        EXPECT_EQ(std::set<std::string>(level.ways.begin(), level.ways.end()).size(), level.ways.size())
            << Describe(level) << " repeats a job";
        for (const std::string& kind : level.jobs)
            EXPECT_TRUE(taught.count(kind)) << Describe(level) << " brings " << kind << " untaught";
    }
}

TEST_F(LevelCurve, EveryKindIsPlayedInAtLeastThreeLevels) {
    std::map<std::string, int> levelsWith;
    for (const ShippedLevel& level : levels)
        for (const std::string& kind : KindsOf(level)) ++levelsWith[kind];
    for (const std::string& kind : kPlayerJobKinds) EXPECT_GE(levelsWith[kind], 3) << kind;
}

TEST_F(LevelCurve, NoTwoLevelsAreTheSamePieceWithTheSameJobs) {
    std::map<std::pair<std::string, std::set<std::string>>, std::string> seen;
    for (const std::vector<ShippedLevel>* folder : {&levels, &bonus})
        for (const ShippedLevel& level : *folder) {
            const auto [it, inserted] = seen.emplace(std::pair{level.furniture, KindsOf(level)}, level.path);
            EXPECT_TRUE(inserted) << Describe(level) << " repeats " << it->second;
        }
}

}  // namespace
}  // namespace wb::test
