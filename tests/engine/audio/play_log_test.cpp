/*
 * Checks what the audio system writes in its play log when sources start, and which starts it
 * leaves out. Sources come from Source() with play on awake turned off, so a test decides when
 * each one plays and ticks the world to move the time recorded. One test looks at how long a sound
 * lasts instead of at the log.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/audio/sine_clip.h"
#include "tests/support/fixed_step.h"

namespace wb {
namespace {

using test::kStep;

class PlayLogTest : public ::testing::Test {
protected:
    World world;
    AudioSystem& audio = world.AddService<AudioSystem>(
        world, AudioSystemOptions{AudioOutputKind::Loopback, LoopbackFormat{}, true});
    // A quarter of a second, which is 16 ticks of 1/64 s.
    std::shared_ptr<AudioClip> beep = test::SineClip(440, 0.5f, 0.25);

    AudioSource& Source(const char* name) {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(beep);
        return s;
    }
};

TEST_F(PlayLogTest, RecordsClipVolumePitchLoopAndTimeOfEveryStart) {
    AudioSource& a = Source("A");
    a.SetVolume(0.25f);
    a.SetPitch(1.5f);
    world.Tick(kStep);
    a.Play();
    AudioSource& b = Source("B");
    b.SetLoop(true);
    // Together with the tick before a.Play() this makes four, so B is stamped 4/64.
    for (int i = 0; i < 3; ++i) world.Tick(kStep);
    b.Play();

    const auto& log = audio.playLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "Test/Sine");
    EXPECT_EQ(log[0].object, "A");
    EXPECT_FLOAT_EQ(log[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(log[0].pitch, 1.5f);
    EXPECT_FALSE(log[0].loop);
    EXPECT_DOUBLE_EQ(log[0].time, 1.0 / 64);
    EXPECT_EQ(log[0].frame, 1);
    EXPECT_EQ(log[1].object, "B");
    EXPECT_TRUE(log[1].loop);
    EXPECT_DOUBLE_EQ(log[1].time, 4.0 / 64);
}

TEST_F(PlayLogTest, ActivatingAPlayOnAwakeSourceAndPlayingItInOneFrameIsOneSound) {
    AudioSource& s = Source("Pooled");
    // Setting the flag on an object that is already active starts nothing; a start here would add
    // an entry from an earlier frame and break the count of one below.
    s.SetPlayOnAwake(true);
    s.gameObject().SetActive(false);
    world.Tick(kStep);
    s.gameObject().SetActive(true);  // plays on awake
    s.Play();                        // and restarts in the same frame
    ASSERT_EQ(audio.playLog().size(), 1u);
    world.Tick(kStep);
    s.Play();  // a later restart is a new sound
    EXPECT_EQ(audio.playLog().size(), 2u);
}

TEST_F(PlayLogTest, NothingIsRecordedForSourcesThatCannotPlay) {
    // Built without Source(), which would have given it a clip.
    AudioSource& noClip = world.CreateObject("NoClip").AddComponent<AudioSource>();
    noClip.Play();
    AudioSource& disabled = Source("Disabled");
    disabled.SetEnabled(false);
    disabled.Play();
    AudioSource& inactive = Source("Inactive");
    inactive.gameObject().SetActive(false);
    inactive.Play();
    EXPECT_TRUE(audio.playLog().empty());
    EXPECT_FALSE(noClip.isPlaying() || disabled.isPlaying() || inactive.isPlaying());
}

TEST_F(PlayLogTest, PlayingFollowsRealTimeNotScaledTime) {
    AudioSource& s = Source("Slow");
    world.SetTimeScale(0.3f);
    s.Play();
    // 16 ticks are 0.25 s of real time but only 0.075 s at scale 0.3, so a source that followed
    // scaled time would still be playing.
    for (int i = 0; i < 16; ++i) world.Tick(kStep);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(PlayLogTest, RecordingCanBeTurnedOff) {
    audio.SetRecordPlays(false);
    Source("Quiet").Play();
    EXPECT_TRUE(audio.playLog().empty());
}

}  // namespace
}  // namespace wb
