// The gallery run of the real executable, on the shipped levels and on a
// content folder whose only level turns wood.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/gallery_kinds.h"
#include "engine/render/render_device.h"
#include "engine/render/rgba_image.h"
#include "tests/engine/app/workbench_process.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// The content folder is fixed when the tests are built, so they do not depend on the working
// directory.
const std::filesystem::path kShipped(WB_CONTENT_DIR);

// The gallery stems of the job kinds in a level file.
void CollectStems(const nlohmann::json& node, std::set<std::string>& stems) {
    if (node.is_object()) {
        // A "type" that is not a string is passed over, since get<std::string> would throw on it.
        if (auto type = node.find("type"); type != node.end() && type->is_string())
            for (const GalleryKind& kind : GalleryKinds())
                if (kind.jobType == type->get<std::string>()) stems.insert(std::string(kind.stem));
        // The search goes on below a node that matched, so jobs nested inside other objects are
        // found as well.
        for (const auto& [key, value] : node.items()) CollectStems(value, stems);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectStems(value, stems);
    }
}

std::set<std::string> StemsOfLevel(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::set<std::string> stems;
    // A file that is missing or is not JSON makes parse throw, which fails the calling test.
    CollectStems(nlohmann::json::parse(in), stems);
    return stems;
}

std::set<std::string> PicturesIn(const std::filesystem::path& folder) {
    std::set<std::string> stems;
    // Files with another extension are ignored, so the result can be compared with a set of
    // expected stems.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") stems.insert(entry.path().stem().string());
    return stems;
}

// The runs here draw a quarter of the gallery's own 720 x 1280 (that default
// is the options' to test): the software renderer's fill is most of their time.
constexpr int kRunWidth = 360, kRunHeight = 640;

void ExpectPictureOfTheRun(const std::filesystem::path& file) {
    std::string error;
    const auto image = ReadImage(file, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, kRunWidth) << file;
    EXPECT_EQ(image->height, kRunHeight) << file;
    // Not one flat colour: the game is in it.
    int differing = 0;
    // Samples every 16th pixel: 23 columns by 40 rows, 920 in all. More than 200 of them must
    // differ from the corner pixel.
    for (int y = 0; y < image->height; y += 16)
        for (int x = 0; x < image->width; x += 16)
            if (!(image->At(x, y) == image->At(0, 0))) ++differing;
    EXPECT_GT(differing, 200) << file;
}

// The first shipped level with a woodturning job.
std::filesystem::path FirstShippedLathe() {
    // Counts up from Level1 and stops at the first number without a file, so levels after a gap
    // are not searched.
    for (int n = 1; std::filesystem::exists(kShipped / "Levels" / ("Level" + std::to_string(n) + ".json"));
         ++n) {
        const auto file = kShipped / "Levels" / ("Level" + std::to_string(n) + ".json");
        if (StemsOfLevel(file).count("woodturning")) return file;
    }
    // An empty path tells the caller that no level has a lathe.
    return {};
}

TEST(WorkbenchGallery, AShortRunPicturesTheKindsOfItsLevelsAndTheScreensAndNamesWhatIsMissing) {
    if (!EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here";
    TempDir dir;
    const auto pictures = dir.path() / "gallery";
    WorkbenchProcess run({"--gallery", pictures.string(), "--levels", "2", "--seed", "1", "--width",
                          std::to_string(kRunWidth), "--height", std::to_string(kRunHeight), "--data-dir",
                          (dir.path() / "data").string()});
    // The run ends with 1 even though its pictures were written, because two levels cannot fill
    // the whole gallery.
    EXPECT_EQ(run.Wait(), 1) << run.output();

    std::set<std::string> expected{"lobby", "success"};
    // What to expect is read from the level files themselves, so changed levels need no change
    // here.
    for (const char* level : {"Level1.json", "Level2.json"}) {
        const std::set<std::string> stems = StemsOfLevel(kShipped / "Levels" / level);
        expected.insert(stems.begin(), stems.end());
    }
    // The sets must be equal: a picture too many fails the test just as a missing one does.
    EXPECT_EQ(PicturesIn(pictures), expected) << run.output();
    for (const std::string& stem : expected) ExpectPictureOfTheRun(pictures / (stem + ".png"));
    const auto line = run.output().find("no picture of ");
    ASSERT_NE(line, std::string::npos) << run.output();
    // Cuts out the one line that lists the missing pictures, so a stem named elsewhere in the
    // output cannot count.
    const std::string missing = run.output().substr(line, run.output().find('\n', line) - line);
    EXPECT_NE(missing.find("fail"), std::string::npos) << missing;
    EXPECT_NE(missing.find("bonus"), std::string::npos) << "no bonus level in the first two: " << missing;
    for (const std::string& stem : expected)
        EXPECT_EQ(missing.find(" " + stem + ","), std::string::npos) << missing;
}

TEST(WorkbenchGallery, ALatheLevelIsLostOnceForTheFailScreenAndWonOnItsRetry) {
    if (!EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here";
    const std::filesystem::path lathe = FirstShippedLathe();
    ASSERT_FALSE(lathe.empty()) << "no shipped level turns wood";
    TempDir dir;
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content);
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        const auto name = entry.path().filename();
        // Leaves the shipped levels out, so the only level the run can find is the one copied in
        // below. Everything else is still needed to draw and play it.
        if (name == "Levels" || name == "BonusLevels") continue;
        std::filesystem::copy(entry.path(), content / name, std::filesystem::copy_options::recursive);
    }
    // The folder has to exist first, since copy_file does not create it.
    std::filesystem::create_directories(content / "Levels");
    // The lathe level takes the name Level1 whatever its shipped number, because levels are
    // counted from 1.
    std::filesystem::copy_file(lathe, content / "Levels" / "Level1.json");

    const auto pictures = dir.path() / "gallery";
    WorkbenchProcess run({"--gallery", pictures.string(), "--levels", "2", "--seed", "1", "--width",
                          std::to_string(kRunWidth), "--height", std::to_string(kRunHeight), "--content",
                          content.string(), "--data-dir", (dir.path() / "data").string()});
    EXPECT_EQ(run.Wait(), 1) << run.output();
    // Both results must name level 1: a loss followed by a success on another level would not do.
    EXPECT_NE(run.output().find("level 1 (Levels/Level1): fail"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("level 1 (Levels/Level1): success"), std::string::npos)
        << "the retry is the same level, won" << run.output();
    // A lathe played to lose gives no picture of woodturning, so that picture has to come from the
    // retry.
    for (const char* stem : {"fail", "woodturning", "lobby", "success"})
        ExpectPictureOfTheRun(pictures / (std::string(stem) + ".png"));
}

TEST(WorkbenchGallery, TheGalleryDrawsSoItRefusesNoDraw) {
    TempDir dir;
    // No EGL check is needed here, because the run must refuse these options before it draws.
    WorkbenchProcess run({"--gallery", (dir.path() / "g").string(), "--no-draw"});
    // Refused options end with 2, apart from the 1 of a run that played but left pictures missing.
    EXPECT_EQ(run.Wait(), 2) << run.output();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "g"));
}

}  // namespace
}  // namespace wb::test
