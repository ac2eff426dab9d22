/*
 * Sends level events through the analytics wrapper and reads them back from a recording sink, and
 * checks which wrapper the static Instance() hands out. The fixture puts a GameEnvironment and an
 * Analytics service into one World; the tests add wrappers as components of that world's objects.
 * The parameterised test covers what each of the three level calls sends. The other tests cover
 * the lookup: several wrappers, none, and a world without the environment or the analytics
 * service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/core/world.h"
#include "game/frame/game_environment.h"
#include "game/services/analytics_wrapper.h"

namespace wb::test {
namespace {

using Kind = AnalyticsEventKind;

// Score is compared exactly. That holds for the cases below because values such as 2.5 have an
// exact binary form, so nothing is rounded between the float argument and the event.
bool operator==(const AnalyticsEvent& a, const AnalyticsEvent& b) {
    return a.kind == b.kind && a.level == b.level && a.success == b.success && a.score == b.score;
}

// A world bound as the game's, with the analytics service recording what it is given.
class AnalyticsWrapperTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in declaration order and the two references
    // below are filled by calls on this world.
    World world;
    GameEnvironment& environment = world.AddService<GameEnvironment>(world, std::filesystem::path());
    AnalyticsRecorder& recorder = world.AddService<Analytics>().AddSink<AnalyticsRecorder>();

    // Each call makes a new object, so two calls leave two wrappers competing for Instance().
    AnalyticsWrapper& AddWrapper(const char* name = "Analytics") {
        return world.CreateObject(name).AddComponent<AnalyticsWrapper>();
    }
};

struct LevelEventCase {
    const char* name;
    // A pointer to member lets one test body drive all three level calls, which share this
    // signature.
    void (AnalyticsWrapper::*send)(std::int32_t, float);
    std::int32_t level;
    float value;
    AnalyticsEvent expected;
    // gtest finds this through the argument's type and prints the case name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const LevelEventCase& c, std::ostream* os) { *os << c.name; }
};

class LevelEventTest : public AnalyticsWrapperTest, public ::testing::WithParamInterface<LevelEventCase> {};

TEST_P(LevelEventTest, EachLevelEventGoesOutWithTheLevelAsDecimalText) {
    const LevelEventCase& c = GetParam();
    AddWrapper();
    // Fetched through Instance() instead of AddWrapper()'s result, so each case also covers the
    // lookup.
    AnalyticsWrapper* wrapper = AnalyticsWrapper::Instance();
    ASSERT_NE(wrapper, nullptr);
    (wrapper->*c.send)(c.level, c.value);
    ASSERT_EQ(recorder.events().size(), 1u);
    // Start events are expected with score 0 whatever value is passed: the "12" start case sends 3
    // and still expects 0, while complete and fail carry the value over.
    EXPECT_TRUE(recorder.events()[0] == c.expected)
        << ToJsonLine(recorder.events()[0]) << " != " << ToJsonLine(c.expected);
}

// Level template 5 (real index 4) played as the eighth level (virtual index 7).
INSTANTIATE_TEST_SUITE_P(Levels, LevelEventTest,
                         ::testing::Values(LevelEventCase{"StartOfTheEighthLevel",
                                                          &AnalyticsWrapper::AddLogEventLevelStart,
                                                          8,
                                                          0,
                                                          {Kind::GameStarted, "8", false, 0}},
                                           LevelEventCase{"CompleteOfTemplateFive",
                                                          &AnalyticsWrapper::AddLogEventLevelComplete,
                                                          5,
                                                          0,
                                                          {Kind::GameFinished, "5", true, 0}},
                                           LevelEventCase{"FailOfTheEighthLevel",
                                                          &AnalyticsWrapper::AddLogEventLevelFail,
                                                          8,
                                                          5,
                                                          {Kind::GameFinished, "8", false, 5}},
                                           LevelEventCase{"TwelveWithoutPadding",
                                                          &AnalyticsWrapper::AddLogEventLevelStart,
                                                          12,
                                                          3,
                                                          {Kind::GameStarted, "12", false, 0}},
                                           LevelEventCase{"ScoreIsTheValue",
                                                          &AnalyticsWrapper::AddLogEventLevelComplete,
                                                          12,
                                                          2.5f,
                                                          {Kind::GameFinished, "12", true, 2.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsWrapperTest, InstanceKeepsTheOneItFoundUntilItIsGone) {
    EXPECT_EQ(AnalyticsWrapper::Instance(), nullptr);
    AnalyticsWrapper& first = AddWrapper("First");
    EXPECT_EQ(AnalyticsWrapper::Instance(), &first);
    AnalyticsWrapper& second = AddWrapper("Second");
    EXPECT_EQ(AnalyticsWrapper::Instance(), &first);
    // No tick follows before the next check, so a destroyed wrapper has to stop counting at once
    // and not only at the end of the frame. The tick afterwards must leave the second wrapper in
    // place.
    world.Destroy(first.gameObject());
    EXPECT_EQ(AnalyticsWrapper::Instance(), &second);
    world.Tick(1.0f / 64);
    EXPECT_EQ(AnalyticsWrapper::Instance(), &second);
}

TEST_F(AnalyticsWrapperTest, WithoutAWrapperTheEventsAreSkipped) {
    AnalyticsWrapper* wrapper = AnalyticsWrapper::Instance();
    EXPECT_EQ(wrapper, nullptr);
    // Instance() may return null, so a caller has to test the pointer before sending.
    if (wrapper) wrapper->AddLogEventLevelStart(1, 0);
    EXPECT_TRUE(recorder.events().empty());
}

// Written without the fixture, whose member initialisers would already bind a world and add the
// analytics service.
TEST(AnalyticsWrapperUnbound, WithoutABoundWorldOrAnalyticsServiceNothingIsSent) {
    EXPECT_EQ(AnalyticsWrapper::Instance(), nullptr);
    World world;
    AnalyticsWrapper& wrapper = world.CreateObject("Analytics").AddComponent<AnalyticsWrapper>();
    EXPECT_EQ(AnalyticsWrapper::Instance(), nullptr);  // no world is bound
    // Called on the component directly, since Instance() is still null. There is no recorder to
    // ask, so the check is that the three calls return normally.
    wrapper.AddLogEventLevelStart(3, 0);
    wrapper.AddLogEventLevelComplete(3, 0);
    wrapper.AddLogEventLevelFail(3, 3);
    // Adding the environment is what binds the world. The wrapper created earlier is then found
    // without being added again.
    world.AddService<GameEnvironment>(world, std::filesystem::path());
    EXPECT_EQ(AnalyticsWrapper::Instance(), &wrapper);
}

}  // namespace
}  // namespace wb::test
