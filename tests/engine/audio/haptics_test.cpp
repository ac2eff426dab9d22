/*
 * Pins down the pulse types, the rumble pattern of each and the two ways they are delivered.
 * RumbleScheduler is driven directly with made-up times and a lambda as the motor, while the
 * Haptics service is driven through World ticks with several sinks attached. Times are in seconds
 * of real time, and step lengths are in milliseconds.
 */
#include <gtest/gtest.h>

#include "engine/audio/haptics.h"
#include "tests/support/fixed_step.h"

namespace wb {
namespace {

using test::kStep;

TEST(HapticsTest, PulseTypesKeepTheirNumbers) {
    const auto entries = EnumEntries(HapticType{});
    // The index in this table is the expected number, so inserting or moving an enumerator fails
    // even if every name survives.
    const char* names[] = {"Selection",   "Success",      "Warning",     "Failure",
                           "LightImpact", "MediumImpact", "HeavyImpact", "None"};
    ASSERT_EQ(entries.size(), std::size(names));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].value, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(static_cast<int>(HapticType::MediumImpact), 5);
}

TEST(HapticsTest, EveryTypeButNoneIsAShortPulseWithinMotorRange) {
    for (int t = 0; t <= 7; ++t) {
        const auto type = static_cast<HapticType>(t);
        const auto pattern = RumblePattern(type);
        SCOPED_TRACE(t);
        if (type == HapticType::None) {
            EXPECT_TRUE(pattern.empty());
            continue;
        }
        ASSERT_FALSE(pattern.empty());
        EXPECT_EQ(pattern.front().delay, 0.0f);
        for (const RumbleStep& s : pattern) {
            EXPECT_GE(s.low, 0.0f);
            EXPECT_LE(s.low, 1.0f);
            // The low motor may rest but the high one may not, so no step of a pattern is without
            // effect.
            EXPECT_GT(s.high, 0.0f);
            EXPECT_LE(s.high, 1.0f);
            EXPECT_GT(s.milliseconds, 0u);
            // The delay is in seconds and the length in milliseconds, hence the division. Each
            // step must be over within half a second of the pattern's start.
            EXPECT_LT(s.delay + s.milliseconds / 1000.0f, 0.5f);
        }
    }
    EXPECT_GT(RumblePattern(HapticType::HeavyImpact)[0].low, RumblePattern(HapticType::LightImpact)[0].low);
}

TEST(HapticsTest, TheSchedulerPlaysPatternStepsWhenDueAndInOrder) {
    RumbleScheduler scheduler;
    std::vector<std::uint32_t> played;
    const auto motor = [&](const RumbleStep& s) { played.push_back(s.milliseconds); };
    scheduler.Add(RumblePattern(HapticType::Failure), 1.0);  // steps at 1.0, 1.1, 1.2
    scheduler.Add(RumblePattern(HapticType::Selection), 1.12);
    scheduler.Update(1.0, motor);
    EXPECT_EQ(played, (std::vector<std::uint32_t>{35}));
    // One update can play several steps. By 1.15 the Failure step due at 1.1 (35 ms) and the
    // Selection pulse due at 1.12 (12 ms) have both come up, and they play earliest first. The
    // step at 1.2 still waits, so the scheduler is not idle.
    scheduler.Update(1.15, motor);
    EXPECT_EQ(played, (std::vector<std::uint32_t>{35, 35, 12}));
    EXPECT_FALSE(scheduler.idle());
    scheduler.Update(1.25, motor);
    EXPECT_EQ(played.back(), 60u);
    EXPECT_TRUE(scheduler.idle());
}

// Counts what reaches it through the frame, the way a motor sink does.
class FrameSink final : public HapticsSink {
public:
    // Not owned: it points at the test's vector, which gets one entry for each Update.
    std::vector<double>* updates;
    explicit FrameSink(std::vector<double>* u) : updates(u) {}
    void Pulse(HapticType, double) override {}
    void Vibrate(double) override {}
    void Update(double now) override { updates->push_back(now); }
};

TEST(HapticsTest, TheServiceHandsPulsesToEverySinkWithTheirRealTime) {
    World world;
    auto& haptics = world.AddService<Haptics>(world);
    auto& first = haptics.AddSink<HapticsRecorder>();
    auto& second = haptics.AddSink<HapticsRecorder>();
    std::vector<double> updates;
    haptics.AddSink<FrameSink>(&updates);

    world.SetTimeScale(0);  // pulses keep real time
    world.Tick(kStep);
    haptics.Play(HapticType::MediumImpact);
    world.Tick(kStep);
    haptics.Vibrate();
    // No tick follows, yet the recorders already hold this pulse below: sinks get a pulse when
    // Play is called, not on the next frame.
    haptics.Play(HapticType::Success);

    for (const HapticsRecorder* r : {&first, &second}) {
        ASSERT_EQ(r->entries().size(), 3u);
        EXPECT_EQ(r->entries()[0].type, HapticType::MediumImpact);
        // Played after the first tick, so stamped 1/64; the two calls after the second tick come
        // at 2/64.
        EXPECT_DOUBLE_EQ(r->entries()[0].time, 1.0 / 64);
        EXPECT_TRUE(r->entries()[1].vibrate);
        EXPECT_EQ(r->entries()[2].type, HapticType::Success);
        EXPECT_DOUBLE_EQ(r->entries()[2].time, 2.0 / 64);
    }
    // Update reaches a sink once a tick with real time, even though the time scale is 0.
    EXPECT_EQ(updates, (std::vector<double>{1.0 / 64, 2.0 / 64}));
}

}  // namespace
}  // namespace wb
