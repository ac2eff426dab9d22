/*
 * Checks the built-in recipes and the clips made from them, mostly by measuring samples. The table
 * of expected sounds is compared with the bank and the recipes in both directions, so a sound
 * missing on either side is noticed. Further tests cover range, loop seams, endings, brightness
 * and exact repeatability, and the last one reads 16-bit clips back as floats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_bank.h"
#include "engine/audio/synth.h"
#include "tests/engine/audio/sine_clip.h"

namespace wb {
namespace {

using test::Peak;

struct Expected {
    const char* path;
    bool loop;
};

// A new built-in sound needs a row here too, since both its path and its loop flag are checked
// against this table.
constexpr Expected kSounds[] = {
    {"Sounds/HammerHit", false},   {"Sounds/ScrewDriverLoop", true}, {"Sounds/SawLoop", true},
    {"Sounds/SprayLoop", true},    {"Sounds/MopLoop", true},         {"Sounds/GrinderLoop", true},
    {"Sounds/ButtonClick", false}, {"Sounds/LevelSuccess", false},   {"Sounds/LevelFail", false},
    {"Sounds/SmallError", false},  {"Sounds/Installed", false},
};

TEST(SynthTest, TheBankHoldsEveryGameSound) {
    ClipBank bank;
    for (const Expected& e : kSounds) EXPECT_TRUE(bank.Has(e.path)) << e.path;
    // The loop above finds missing paths; the equal count rules out extra ones.
    EXPECT_EQ(bank.Paths().size(), std::size(kSounds));
    EXPECT_EQ(bank.Get("Sounds/Nope"), nullptr);
}

TEST(SynthTest, EverySoundIsAudibleWithinRangeAndEndsCleanly) {
    ClipBank bank;
    for (const NamedRecipe& named : BuiltInRecipes()) {
        SCOPED_TRACE(named.name);
        const auto clip = bank.Get(named.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), named.name);
        // A clip holds whole samples, so its length can miss the recipe's by a fraction of one.
        EXPECT_NEAR(clip->length(), named.recipe.length, 1e-4);
        const auto s = clip->floatSamples();
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(Peak(s), named.recipe.peak, 1e-4);
        // Peak cannot reveal a NaN, because std::max(p, NaN) returns p, so each sample is checked
        // by itself.
        for (float x : s) ASSERT_TRUE(std::isfinite(x));
        if (named.recipe.loop) {
            // The jump across the seam is no bigger than the largest step inside.
            float largestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
            // And a loop sounds all the way through: no quarter is near silence.
            for (int q = 0; q < 4; ++q) {
                // Rounds down, so up to three samples at the end belong to no quarter.
                const std::size_t n = s.size() / 4;
                EXPECT_GT(test::Rms(s.subspan(q * n, n)), 0.03) << "quarter " << q;
            }
        } else {
            EXPECT_EQ(s.back(), 0.0f);
            // The last sampleRate / 1000 samples are the final millisecond. It must already be
            // faint, or the sound would end in a click.
            EXPECT_LT(Peak(s.last(static_cast<std::size_t>(clip->sampleRate() / 1000))), 0.02f);
        }
    }
}

TEST(SynthTest, LoopsAndOneShotsAreWhatTheirNamesSay) {
    for (const NamedRecipe& named : BuiltInRecipes()) {
        const auto it = std::find_if(std::begin(kSounds), std::end(kSounds),
                                     [&](const Expected& e) { return named.name == e.path; });
        ASSERT_NE(it, std::end(kSounds)) << named.name;
        EXPECT_EQ(named.recipe.loop, it->loop) << named.name;
    }
}

// Uses sign changes per second as brightness, comparing the sounds with each other and not with
// fixed values that a retuned recipe would break.
TEST(SynthTest, SoundsAreTellApartByBrightness) {
    ClipBank bank;
    const auto brightness = [&](const char* path) {
        // Holding the pointer keeps the samples alive while the span into them is read.
        const auto clip = bank.Get(path);
        return test::CrossingsPerSecond(clip->floatSamples(), clip->sampleRate());
    };
    // A hiss is far brighter than a mop's swish or a motor's hum.
    EXPECT_GT(brightness("Sounds/SprayLoop"), 3 * brightness("Sounds/MopLoop"));
    EXPECT_GT(brightness("Sounds/SprayLoop"), 3 * brightness("Sounds/ScrewDriverLoop"));
    EXPECT_GT(brightness("Sounds/GrinderLoop"), brightness("Sounds/ScrewDriverLoop"));
}

TEST(SynthTest, SynthesisRepeatsExactly) {
    for (const NamedRecipe& named : BuiltInRecipes()) {
        const AudioClip a = Synthesize(named.name, named.recipe);
        const AudioClip b = Synthesize(named.name, named.recipe);
        // Must be fatal: the three-iterator std::equal below reads as many samples from b as a
        // has.
        ASSERT_EQ(a.sampleCount(), b.sampleCount());
        // Exact equality, so any noise in a recipe has to come out the same on every call.
        EXPECT_TRUE(std::equal(a.floatSamples().begin(), a.floatSamples().end(), b.floatSamples().begin()))
            << named.name;
    }
}

TEST(SynthTest, ASingleSineLayerIsThatSine) {
    SynthRecipe r{0.5f, true, 0.5f, 1, {{.wave = Wave::Sine, .frequency = 440}}};
    const AudioClip clip = Synthesize("Test", r, 48000);
    // A sine of peak 0.5 has an RMS of 0.5 / 1.414, about 0.354.
    EXPECT_NEAR(test::Rms(clip.floatSamples()), 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(test::CrossingsPerSecond(clip.floatSamples(), 48000), 880, 4);
}

TEST(SynthTest, SixteenBitClipsReadBackAsFloats) {
    const AudioClip clip("Pcm", 8000, std::vector<std::int16_t>{0, 16384, -32768, 32767});
    EXPECT_FALSE(clip.isFloat());
    // A 16-bit clip has no float samples to expose; SampleAt() is the way to read either kind.
    EXPECT_TRUE(clip.floatSamples().empty());
    // The divisor is 32768: 16384 gives 0.5 and -32768 exactly -1, while 32767 stays just below 1.
    EXPECT_FLOAT_EQ(clip.SampleAt(1), 0.5f);
    EXPECT_FLOAT_EQ(clip.SampleAt(2), -1.0f);
    // The clip has four samples; an index past the end reads as silence.
    EXPECT_EQ(clip.SampleAt(9), 0.0f);
    EXPECT_DOUBLE_EQ(clip.length(), 4.0 / 8000);
}

}  // namespace
}  // namespace wb
