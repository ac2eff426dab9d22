#include <gtest/gtest.h>

#include "engine/app/app_options.h"

namespace wb::test {
namespace {

AppOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "workbench");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptionsTest, ScreenSizeAndScreenshotIntervalAreRead) {
    const AppOptions o = Parse({"--headless", "--width", "360", "--height", "740", "--screenshots", "shots",
                                "--screenshot-every", "16", "--screenshot", "end.png"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 740);
    EXPECT_EQ(o.screenshots, "shots");
    EXPECT_EQ(o.screenshotEvery, 16);
    EXPECT_EQ(o.screenshot, "end.png");
}

TEST(AppOptionsTest, SizesAndIntervalsMustBeWholePositiveNumbers) {
    for (const char* bad : {"0", "-4", "12px", "", "99999"}) {
        for (const char* option : {"--width", "--height", "--screenshot-every"}) {
            const AppOptions o = Parse({option, bad});
            EXPECT_EQ(o.errors.size(), 1u) << option << " " << bad;
        }
    }
    EXPECT_EQ(Parse({"--width"}).errors.size(), 1u);
}

}  // namespace
}  // namespace wb::test
