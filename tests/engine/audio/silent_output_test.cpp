/*
 * Takes away OpenAL's output drivers, asks for a real device and checks that the audio system
 * falls back to silence with a single warning. Sounds must still last as long as their clips, so
 * game logic that waits for them goes on working.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/audio/sine_clip.h"

namespace wb {
namespace {

// Its own program: OpenAL reads its driver list once, before the first device.
TEST(SilentOutputTest, WithNoDeviceTheGameRunsSilentSaysSoOnceAndKeepsTime) {
    // Has to come before AddService, which opens the device.
    ASSERT_EQ(setenv("ALSOFT_DRIVERS", "none", 1), 0);
    World world;
    std::vector<std::string> warnings;
    world.log().SetEchoToStderr(false);
    // Attached before the audio system is added, because the warning comes while that service
    // starts up.
    world.log().AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    AudioSystem& audio =
        world.AddService<AudioSystem>(world, AudioSystemOptions{AudioOutputKind::Device, {}, true});
    EXPECT_EQ(audio.output(), AudioOutputKind::Silent);
    EXPECT_TRUE(audio.silent());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("silent"), std::string::npos);

    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(test::SineClip(440, 0.5f, 0.25));
    for (int i = 0; i < 3; ++i) {
        source.Play();
        // 15 ticks leave the 0.25 s clip one tick short of its end; the next one finishes it.
        for (int f = 0; f < 15; ++f) world.Tick(1.0f / 64);
        EXPECT_TRUE(source.isPlaying());
        world.Tick(1.0f / 64);
        EXPECT_FALSE(source.isPlaying());
    }
    EXPECT_EQ(audio.playLog().size(), 3u);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace wb
