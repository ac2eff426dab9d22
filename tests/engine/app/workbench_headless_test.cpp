// Runs the real executable the way scripts/run does on a machine without a
// display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_device.h"
#include "engine/render/rgba_image.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

int RunWorkbench(const std::string& arguments) {
    // In sanitizer builds the child's leak check would report the GL
    // driver's own bookkeeping (the render tests cover our side).
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + WB_WORKBENCH_EXE + "\" " +
                                arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WorkbenchHeadlessTest, DrawsTheSampleSceneAndWritesTheLastFrame) {
    if (!EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here";
    TempDir dir;
    const auto shot = dir.path() / "end.png";
    const auto folder = dir.path() / "shots";
    ASSERT_EQ(RunWorkbench("--headless --frames 8 --width 90 --height 185 --screenshot \"" + shot.string() +
                           "\" --screenshots \"" + folder.string() + "\" --screenshot-every 4"),
              0);
    std::string error;
    auto image = ReadImage(shot, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 90);
    EXPECT_EQ(image->height, 185);
    // Not one flat colour: the scene is there.
    int differing = 0;
    for (int y = 0; y < image->height; y += 5)
        for (int x = 0; x < image->width; x += 5)
            if (!(image->At(x, y) == image->At(0, image->height - 1))) ++differing;
    EXPECT_GT(differing, 50);
    EXPECT_TRUE(std::filesystem::exists(folder / "frame_000004.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "frame_000008.png"));
}

TEST(WorkbenchHeadlessTest, RefusesBadOptionsAndUnknownScenes) {
    EXPECT_EQ(RunWorkbench("--width 0"), 2);
    EXPECT_EQ(RunWorkbench("--headless --frames 2 --scene NoSuchScene"), 1);
}

}  // namespace
}  // namespace wb::test
