/*
 * Renders sound through the loopback device and measures the samples that come out. A test makes a
 * source with Source(), plays it, advances the world with Run() and takes the capture, whose
 * level, peak or zero crossings are compared with values worked out by hand. Each tick renders
 * 1/64 s, so playing time and frame counts follow from the number of ticks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/audio/sine_clip.h"
#include "tests/support/fixed_step.h"

namespace wb {
namespace {

using test::Rms;
using test::SineClip;

using test::kStep;
constexpr int kRate = 48000;
// 48000 divides by 64 without a remainder, so capture sizes can be compared exactly.
constexpr int kFramesPerStep = kRate / 64;  // 750

class LoopbackTest : public ::testing::Test {
protected:
    World world;
    AudioSystem& audio = world.AddService<AudioSystem>(
        world, AudioSystemOptions{AudioOutputKind::Loopback, LoopbackFormat{kRate, 1}, true});
    GameObject& camera = world.CreateObject("Camera");

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test measures the output
        // of another device.
        ASSERT_EQ(audio.output(), AudioOutputKind::Loopback) << "the loopback device must open";
        camera.AddComponent<AudioListener>();
        audio.SetCapture(true);
    }

    // Puts a stopped source at a world position, ready for Play(). With a minimum distance of 1,
    // the gain of a fully positioned source is simply 1 / distance, down to 1/100 at the maximum
    // of 100.
    AudioSource& Source(std::shared_ptr<AudioClip> clip, vec3 position, float blend) {
        GameObject& o = world.CreateObject("Speaker");
        o.transform().SetPosition(position);
        auto& s = o.AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(std::move(clip));
        s.SetSpatialBlend(blend);
        s.SetMinDistance(1);
        s.SetMaxDistance(100);
        return s;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
};

struct LevelCase {
    const char* name;
    // Offset from the listener along the world's axes; the camera's rotation is not applied to it.
    vec3 position;
    float blend;
    float expectedGain;  // on top of the volume
    // gtest finds this by argument lookup and prints the case's name instead of the raw bytes of
    // the struct.
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

// LoopbackTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoopbackLevelTest : public LoopbackTest, public ::testing::WithParamInterface<LevelCase> {};

// A 440 Hz sine of amplitude 0.8 at volume 0.5 has an RMS of 0.5 * 0.8 / sqrt(2)
// wherever distance does not apply; positioned sources fall off as min / distance.
TEST_P(LoopbackLevelTest, RenderedLevelMatchesVolumeAndDistance) {
    const LevelCase& c = GetParam();
    // The listener is moved off the origin and turned, so a distance taken from the origin would
    // show. The case at offset {0, 0, 0} would then be about 3.6 units away and too quiet.
    camera.transform().SetPosition({2, 0, 3});
    camera.transform().SetEulerAngles({0, 90, 0});
    AudioSource& s = Source(SineClip(440, 0.8f, 1.0), camera.transform().position() + c.position, c.blend);
    s.SetVolume(0.5f);
    s.Play();
    Run(32);  // half a second: 220 whole cycles
    const std::vector<float> out = audio.TakeCapture();
    ASSERT_EQ(out.size(), 32u * kFramesPerStep);
    // For the source four units away this is 0.5 * 0.8 / 1.414 * 0.25, about 0.071.
    const double expected = 0.5 * 0.8 / std::sqrt(2.0) * c.expectedGain;
    EXPECT_NEAR(Rms(out), expected, expected * 0.02);
}

// Expected gains: inside the minimum distance (0.71 < 1) the gain stays 1; at 300 the distance is
// held at 100, giving 1 / 100; half blended at distance 4 it is 0.5 * 1 + 0.5 * 0.25 = 0.625.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopbackLevelTest,
    ::testing::Values(LevelCase{"FlatFarAway", {0, 0, 50}, 0.0f, 1.0f},
                      LevelCase{"PositionedAtTheListener", {0, 0, 0}, 1.0f, 1.0f},
                      LevelCase{"PositionedInsideMinDistance", {0.5f, 0, 0.5f}, 1.0f, 1.0f},
                      LevelCase{"PositionedFourMinDistancesAway", {0, 0, 4}, 1.0f, 0.25f},
                      LevelCase{"PositionedBeyondMaxDistance", {0, 300, 0}, 1.0f, 0.01f},
                      LevelCase{"HalfBlendedFourAway", {4, 0, 0}, 0.5f, 0.625f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopbackTest, SixteenBitClipsPlayAtTheirLevel) {
    const auto floats = SineClip(440, 0.8f, 0.5);
    std::vector<std::int16_t> pcm(floats->sampleCount());
    // Scaling by 32767 keeps a full-scale sample inside the 16-bit range; the fraction cut off is
    // far below the 2% tolerance.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(floats->SampleAt(i) * 32767);
    AudioSource& s = Source(std::make_shared<AudioClip>("Test/Pcm", kRate, std::move(pcm)), {}, 0);
    s.SetVolume(0.5f);
    s.Play();
    Run(32);
    const double expected = 0.5 * 0.8 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(audio.TakeCapture()), expected, expected * 0.02);
}

TEST_F(LoopbackTest, DistanceGainFollowsTheInverseRuleBetweenMinAndMax) {
    // The distance is first raised to the minimum, so 0 gives 7 / 7 = 1 and not a division by
    // zero.
    EXPECT_EQ(AudioSystem::DistanceGain(0, 7, 500), 1);
    EXPECT_EQ(AudioSystem::DistanceGain(7, 7, 500), 1);
    EXPECT_FLOAT_EQ(AudioSystem::DistanceGain(14, 7, 500), 0.5f);
    // 1000 is held at the maximum of 500, so the gain levels off at 7 / 500 = 0.014 and never
    // reaches zero.
    EXPECT_FLOAT_EQ(AudioSystem::DistanceGain(1000, 7, 500), 7.0f / 500);
    EXPECT_FLOAT_EQ(AudioSystem::DistanceGain(10, 2, 1), 1);  // max below min acts as min
}

TEST_F(LoopbackTest, ALoopKeepsPlayingPastItsLength) {
    AudioSource& s = Source(SineClip(440, 0.8f, 0.25), {}, 0);
    s.SetLoop(true);
    s.Play();
    Run(64);  // four times the clip
    EXPECT_TRUE(s.isPlaying());
    // 64 ticks are exactly 1 s, four whole passes of 0.25 s, so the position is back at the start.
    EXPECT_NEAR(s.playbackTime(), 0.0, 1e-9);
    const std::vector<float> out = audio.TakeCapture();
    // The last 16 ticks are the fourth pass. The span only points into out, which therefore has to
    // be a named variable that outlives it.
    const std::span<const float> lastPass(out.end() - 16 * kFramesPerStep, out.end());
    const double expected = 0.8 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(lastPass), expected, expected * 0.02);
}

TEST_F(LoopbackTest, AOneShotStopsAfterItsLength) {
    AudioSource& s = Source(SineClip(440, 0.8f, 0.25), {}, 0);
    s.Play();
    // 15 ticks are 0.234 s, just short of the clip's 0.25 s; the sixteenth completes it.
    Run(15);
    EXPECT_TRUE(s.isPlaying());
    Run(1);  // 0.25 s of sound rendered
    EXPECT_FALSE(s.isPlaying());
    Run(8);
    const std::vector<float> out = audio.TakeCapture();
    ASSERT_EQ(out.size(), 24u * kFramesPerStep);
    const std::span<const float> played(out.begin(), out.begin() + 16 * kFramesPerStep);
    const std::span<const float> after(out.begin() + 16 * kFramesPerStep, out.end());
    EXPECT_GT(Rms(played), 0.5);
    // Exactly zero, not merely quiet: nothing of the clip may spill past its last frame.
    EXPECT_EQ(test::Peak(after), 0.0f);
}

TEST_F(LoopbackTest, PitchShortensTheSoundAndRaisesItsFrequency) {
    AudioSource& s = Source(SineClip(440, 0.8f, 0.5), {}, 0);
    s.SetPitch(2);
    s.Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, or 16 ticks. Its 440 Hz become 880 Hz, and a sine
    // changes sign twice a cycle, hence 2 * 880 below.
    Run(15);
    EXPECT_TRUE(s.isPlaying());
    Run(1);
    EXPECT_FALSE(s.isPlaying());
    const std::vector<float> out = audio.TakeCapture();
    EXPECT_NEAR(test::CrossingsPerSecond(out, kRate), 2 * 880.0, 10.0);
}

TEST_F(LoopbackTest, StopSilencesAtOnceAndDeactivationStops) {
    AudioSource& s = Source(SineClip(440, 0.8f, 1.0), {}, 0);
    s.Play();
    Run(2);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // Throws away what was rendered before Stop(), so the next capture holds only what came after
    // it.
    audio.TakeCapture();
    Run(2);
    EXPECT_EQ(test::Peak(audio.TakeCapture()), 0.0f);

    s.Play();
    Run(1);
    EXPECT_GT(test::Peak(audio.TakeCapture()), 0.5f);
    // Deactivating the object has to stop the source at once, before another tick runs.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    Run(1);
    EXPECT_EQ(test::Peak(audio.TakeCapture()), 0.0f);
}

TEST_F(LoopbackTest, TwoSourcesMix) {
    Source(SineClip(440, 0.4f, 1.0), {}, 0).Play();
    Source(SineClip(660, 0.4f, 1.0), {}, 0).Play();
    Run(32);
    // Uncorrelated sines add in power.
    const double expected = std::sqrt(2 * std::pow(0.4 / std::sqrt(2.0), 2));
    // Each sine has a power of 0.4 * 0.4 / 2 = 0.08, so the pair has an RMS of sqrt(0.16) = 0.4.
    // In half a second both run whole cycles (220 and 330), so their product averages out to
    // nothing.
    EXPECT_NEAR(Rms(audio.TakeCapture()), expected, expected * 0.02);
}

TEST_F(LoopbackTest, DestroyedSourcesFallSilent) {
    AudioSource& s = Source(SineClip(440, 0.8f, 1.0), {}, 0);
    // Looping, so the silence below cannot come from the clip running out.
    s.SetLoop(true);
    s.Play();
    Run(1);
    world.Destroy(s.gameObject());
    // This tick's sound is discarded, so the removal may take effect during the frame; after it,
    // the output must be silent.
    Run(1);
    audio.TakeCapture();
    Run(2);
    EXPECT_EQ(test::Peak(audio.TakeCapture()), 0.0f);
}

}  // namespace
}  // namespace wb
