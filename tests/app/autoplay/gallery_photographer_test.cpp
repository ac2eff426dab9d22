/*
 * Checks which frame ends up in each gallery picture. The frame source paints the fixture's frame
 * counter into the image, so a PNG read back from the temporary folder tells when it was taken.
 * One test plays a real level, the others call OnSnapshot directly with a frame number set by
 * hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/autoplay/gallery_kinds.h"
#include "app/autoplay/gallery_photographer.h"
#include "engine/render/rgba_image.h"
#include "tests/app/autoplay/gallery_level_fixture.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

class GalleryPhotographerTest : public GalleryLevelTest {};

TEST_F(GalleryPhotographerTest, AJobsPictureShowsItAboutHalfwayThroughItsPlay) {
    const std::string path = FirstShippedLevelWith("JobHammer");
    ASSERT_FALSE(path.empty()) << "no shipped level has a hammer job";
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr);
    TempDir dir;
    GalleryPhotographer photographer(dir.path(), Frames());
    const JobBase* first = nullptr;
    int start = -1, end = -1;
    onJob = [&](const JobBase& job, int at) {
        // Play goes straight from one job to the next without calling onJobOver, so the hammer
        // job's end has to be noticed here as well as there.
        if (first && end < 0 && &job != first) end = at;
        if (!first && GalleryStemOf(job) == "hammer") {
            first = &job;
            start = at;
        }
    };
    onJobOver = [&](int at) {
        if (first && end < 0) end = at;
    };
    PlayForTheGallery(*map, photographer, 180);
    // Finish comes before the file is read and before Missing is asked.
    photographer.Finish();
    ASSERT_EQ(controller->successes, 1) << path;
    ASSERT_GE(start, 0);
    // Also catches an end that was never seen, since end is then still -1.
    ASSERT_GT(end, start + 16) << "a hammer job takes more than a few frames";

    std::string error;
    const auto picture = ReadImage(dir.path() / "hammer.png", &error);
    ASSERT_TRUE(picture) << error;
    const double length = end - start;
    // A job of 160 frames from frame 100 should be pictured near frame 172, give or take 11. The
    // extra frame allows for Play, which reports the start before it raises the counter, while the
    // photographer looks after that.
    EXPECT_NEAR(NumberOf(*picture), start + 0.45 * length, length / 16 + 1)
        << "the hammer job ran from frame " << start << " to " << end;
    for (const std::string& stem : photographer.Missing()) EXPECT_NE(stem, "hammer");
}

TEST_F(GalleryPhotographerTest, EachScreenIsTakenOnceFromTheFrameJustDrawn) {
    TempDir dir;
    GalleryPhotographer photographer(dir.path(), Frames());
    frame = 5;
    photographer.OnSnapshot("lobby");
    frame = 9;
    photographer.OnSnapshot("lobby");
    photographer.OnSnapshot("job");
    photographer.OnSnapshot("success");

    const auto lobby = ReadImage(dir.path() / "lobby.png");
    ASSERT_TRUE(lobby);
    EXPECT_EQ(NumberOf(*lobby), 5) << "the first lobby stays";
    const auto success = ReadImage(dir.path() / "success.png");
    ASSERT_TRUE(success);
    // The counter is read when the snapshot is made, so this picture carries 9 although the
    // photographer was created at 0.
    EXPECT_EQ(NumberOf(*success), 9);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "job.png"))
        << "a job's start is no screen of the gallery";
    EXPECT_EQ(photographer.written().size(), 2u);
    const std::vector<std::string> missing = photographer.Missing();
    // Two of the four screens were taken and no job was played, which leaves every kind plus two
    // screens. The missing stems keep the gallery's order, so the screens come last.
    ASSERT_EQ(missing.size(), GalleryKinds().size() + 2);
    EXPECT_EQ(missing.end()[-2], "fail");
    EXPECT_EQ(missing.back(), "bonus");
    EXPECT_FALSE(photographer.Complete());
}

TEST_F(GalleryPhotographerTest, NothingDrawnIsAProblemAndNoPicture) {
    TempDir dir;
    // An empty image stands for a frame that could not be read.
    GalleryPhotographer photographer(dir.path(), [] { return RgbaImage{}; });
    photographer.OnSnapshot("lobby");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lobby.png"));
    ASSERT_EQ(photographer.problems().size(), 1u);
    EXPECT_NE(photographer.problems()[0].find("lobby"), std::string::npos);
    // The failed snapshot does not count as taken: the lobby is still among the missing stems.
    EXPECT_EQ(photographer.Missing().size(), GalleryPhotographer::Stems().size());
}

}  // namespace
}  // namespace wb::test
