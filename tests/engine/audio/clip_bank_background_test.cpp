// Sounds made on the bank's own thread while the game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/audio/synth.h"

namespace wb::test {
namespace {

bool SameSamples(const AudioClip& a, const AudioClip& b) {
    const auto x = a.floatSamples(), y = b.floatSamples();
    return a.sampleRate() == b.sampleRate() && std::equal(x.begin(), x.end(), y.begin(), y.end());
}

TEST(ClipBankBackground, ClipsAskedForMeanwhileAreTheSameSounds) {
    ClipBank bank;
    bank.SynthesizeInBackground();
    bank.SynthesizeInBackground();  // once only
    std::vector<NamedRecipe> recipes = BuiltInRecipes();
    // From the end, so the caller meets the thread on its way.
    std::reverse(recipes.begin(), recipes.end());
    for (const NamedRecipe& named : recipes) {
        SCOPED_TRACE(named.name);
        const auto clip = bank.Get(named.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(bank.Get(named.name), clip);  // made once, then shared
        EXPECT_TRUE(SameSamples(*clip, Synthesize(named.name, named.recipe)));
    }
}

TEST(ClipBankBackground, ARecipeAddedMeanwhileIsTheOneServed) {
    ClipBank bank;
    const std::vector<NamedRecipe> recipes = BuiltInRecipes();
    ASSERT_GE(recipes.size(), 2u);
    bank.SynthesizeInBackground();
    // The last path gets the first path's sound.
    bank.Add(recipes.back().name, recipes.front().recipe);
    const auto clip = bank.Get(recipes.back().name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(SameSamples(*clip, Synthesize(recipes.back().name, recipes.front().recipe)));
}

TEST(ClipBankBackground, ABankGoesAwayWhileMaking) {
    // Gone at once, or with the thread halfway: it stops after its clip.
    const std::string first = BuiltInRecipes().front().name;
    for (int i = 0; i < 5; ++i) {
        ClipBank bank;
        bank.SynthesizeInBackground();
        if (i % 2 == 1) {
            EXPECT_NE(bank.Get(first), nullptr);
        }
    }
}

}  // namespace
}  // namespace wb::test
