/*
 * Checks how a command line becomes an AppOptions value. A small helper puts the program name in
 * front of the arguments, the result is parsed once, and the tests compare typed fields, the list
 * of errors and the text to print. Options that were not given are expected to stay unset, and bad
 * input is expected to end up in the error list instead of stopping the parse with an exception. A
 * table of bad lines covers misspellings, values out of range, missing values and options that
 * exclude each other.
 */
#include <gtest/gtest.h>

#include "engine/app/app_options.h"

namespace wb::test {
namespace {

// The vector is taken by value so that the program name can be inserted at index 0, where argv has
// it; without it the first option would sit in the program's place. The version text is fixed here
// because the version test compares the whole output.
AppOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "workbench");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), "workbench 9.9");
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
    EXPECT_FALSE(o.frames.has_value()) << "an option not given stays unset";
}

// Fifteen pairs are tried, and each must give exactly one error. 99999 is a whole positive number
// and is still refused, so these options have an upper limit too.
TEST(AppOptionsTest, SizesAndIntervalsMustBeWholePositiveNumbers) {
    for (const char* bad : {"0", "-4", "12px", "", "99999"}) {
        for (const char* option : {"--width", "--height", "--screenshot-every"}) {
            const AppOptions o = Parse({option, bad});
            EXPECT_EQ(o.errors.size(), 1u) << option << " " << bad;
        }
    }
    // An option that ends the line has no value to take, which counts as one error.
    EXPECT_EQ(Parse({"--width"}).errors.size(), 1u);
}

// The line mixes both ways to give a value, "--levels=7" and "--seed 12", with flags that take
// none, so a flag must not swallow the argument after it.
TEST(AppOptionsTest, TheGameOptionsAreTyped) {
    const AppOptions o = Parse({"--autoplay", "--levels=7", "--report", "r.json", "--video", "--ads-fail",
                                "--no-draw", "--frames=5", "--seed", "12", "--data-dir=d"});
    // The message calls front() only when the assertion fails, and then the list has at least one
    // element.
    ASSERT_TRUE(o.errors.empty()) << o.errors.front();
    EXPECT_TRUE(o.autoplay && o.video && o.adsFail && o.noDraw);
    EXPECT_EQ(o.levels, 7);
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.seed, 12u);
    EXPECT_EQ(o.dataDir, "d");
}

TEST(AppOptionsTest, BonusLevelsStayOffUnlessAsked) {
    EXPECT_FALSE(Parse({"--headless", "--autoplay"}).bonusLevels) << "the shipped game plays no bonus level";
    const AppOptions on = Parse({"--headless", "--bonus-levels"});
    ASSERT_TRUE(on.errors.empty()) << on.errors.front();
    EXPECT_TRUE(on.bonusLevels);
}

TEST(AppOptionsTest, LevelRecordAndReplayAreRead) {
    const AppOptions recorded = Parse({"--level", "4", "--record", "run.replay"});
    ASSERT_TRUE(recorded.errors.empty()) << recorded.errors.front();
    EXPECT_EQ(recorded.level, 4);
    EXPECT_EQ(recorded.record, "run.replay");
    EXPECT_FALSE(recorded.replay);
    const AppOptions replayed = Parse({"--headless", "--replay=run.replay", "--report", "r.json"});
    ASSERT_TRUE(replayed.errors.empty()) << replayed.errors.front();
    EXPECT_EQ(replayed.replay, "run.replay");
    EXPECT_FALSE(replayed.level || replayed.record);
}

// One wrong command line, without the program name, which the helper adds.
struct BadLine {
    std::vector<const char*> args;
    const char* named;  // what the error must mention
};

class BadCommandLineTest : public testing::TestWithParam<BadLine> {};

// The count is exact, so a line with one mistake must not produce follow-up errors. For
// "--data-dir --headless" the missing value is the only complaint.
TEST_P(BadCommandLineTest, IsAnErrorThatNamesTheCulprit) {
    const AppOptions o = Parse(GetParam().args);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find(GetParam().named), std::string::npos) << o.errors[0];
    // A wrong line is reported through errors alone; exitAtOnce belongs to help and version.
    EXPECT_FALSE(o.exitAtOnce);
}

// 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number holds, so a careless
// narrowing would turn it into 0 frames instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLineTest,
    testing::Values(BadLine{{"--autplay"}, "--autplay"}, BadLine{{"--bogus"}, "--bogus"},
                    BadLine{{"stray"}, "stray"}, BadLine{{"--frames", "4294967296"}, "--frames"},
                    BadLine{{"--frames", "-1"}, "--frames"}, BadLine{{"--levels", "abc"}, "--levels"},
                    BadLine{{"--levels", "0"}, "--levels"}, BadLine{{"--seed", "-3"}, "--seed"},
                    // A flag is never the value of the option before it.
                    BadLine{{"--data-dir", "--headless"}, "--data-dir"},
                    BadLine{{"--report", "--video"}, "--report"}, BadLine{{"--level", "0"}, "--level"},
                    BadLine{{"--record", "--autoplay"}, "--record"},
                    // A replay's start comes from its file alone.
                    BadLine{{"--replay", "r", "--seed", "3"}, "--seed"},
                    BadLine{{"--replay", "r", "--autoplay"}, "--autoplay"},
                    BadLine{{"--replay", "r", "--level", "2"}, "--level"},
                    BadLine{{"--replay", "r", "--record", "s"}, "--record"},
                    BadLine{{"--replay", "r", "--bonus-levels"}, "--bonus-levels"},
                    BadLine{{"--bonus-levels=maybe"}, "--bonus-levels"}));

TEST(AppOptionsTest, TheGalleryPlaysHeadlessAtPhonePortraitUnlessASizeIsGiven) {
    const AppOptions o = Parse({"--gallery", "pics", "--levels", "2"});
    ASSERT_TRUE(o.errors.empty()) << o.errors.front();
    EXPECT_EQ(o.gallery, "pics");
    EXPECT_TRUE(o.headless && o.autoplay);
    EXPECT_TRUE(o.bonusLevels) << "the bonus screen is one of the pictures";
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    // Giving one side switches off both defaults: with width 360 the height stays unset and does
    // not become 1280.
    const AppOptions sized = Parse({"--gallery", "pics", "--width", "360"});
    EXPECT_EQ(sized.width, 360);
    EXPECT_FALSE(sized.height.has_value()) << "the game's own choice for the other side";
    EXPECT_FALSE(Parse({"--autoplay"}).gallery.has_value());
    // The gallery is made of pictures, so a run that draws nothing contradicts it.
    EXPECT_EQ(Parse({"--gallery", "pics", "--no-draw"}).errors.size(), 1u);
    EXPECT_EQ(Parse({"--gallery", "--headless"}).errors.size(), 1u) << "a folder, not an option";
}

TEST(AppOptionsTest, HelpAndVersionAskToPrintAndExit) {
    for (const char* help : {"--help", "-h"}) {
        const AppOptions o = Parse({help});
        EXPECT_TRUE(o.exitAtOnce);
        EXPECT_TRUE(o.errors.empty());
        EXPECT_NE(o.output.find("--autoplay"), std::string::npos) << o.output;
        EXPECT_NE(o.output.find("--data-dir"), std::string::npos);
    }
    const AppOptions v = Parse({"--version"});
    EXPECT_TRUE(v.exitAtOnce);
    EXPECT_EQ(v.output, "workbench 9.9\n");
}

}  // namespace
}  // namespace wb::test
