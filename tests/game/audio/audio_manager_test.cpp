/*
 * Checks the sound and vibration service through a small simulated world that logs sounds started
 * and pulses sent. One-shot sounds borrow a player from a pool and return it once the clip has
 * run; looping tool sounds have one fixed player apiece; held tools send light pulses from a
 * repeating timer. Time moves only when a test calls Tick, so plays made without a Tick between
 * them fall in one frame. Parameterized cases run the same checks over each loop, one-shot and
 * pulse method listed in their tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/audio/audio_world.h"

namespace wb::test {
namespace {

TEST(AudioManagerTest, InitializeMakesTheFiveLoopsAndTenIdlePlayersUnderTheSoundSource) {
    AudioWorld w;
    ASSERT_NE(w.manager, nullptr);
    EXPECT_EQ(w.manager->status(), ManagerStatus::Started);

    GameObject* sounds = w.host->FindChild("Sounds");
    ASSERT_NE(sounds, nullptr);
    // Five loops and ten pooled players. The loops come first, so children 0 to 4 are loops and 5
    // to 14 are players.
    ASSERT_EQ(sounds->childCount(), 15u);
    const std::vector<std::string> loops = {"LoopSound(ScrewDriver)", "LoopSound(PaintSpray)",
                                            "LoopSound(Mop)", "LoopSound(Saw)", "LoopSound(Grinder)"};
    for (std::size_t i = 0; i < loops.size(); ++i) {
        EXPECT_EQ(sounds->child(i).name(), loops[i]);
        const auto* loop = sounds->child(i).GetComponent<AudioSource>();
        ASSERT_NE(loop, nullptr);
        EXPECT_TRUE(loop->loop());
        EXPECT_NE(loop->clip(), nullptr);
    }
    EXPECT_EQ(w.manager->loopMop(), sounds->child(2).GetComponent<AudioSource>());
    ASSERT_EQ(w.manager->oneShotPlayers().size(), 10u);
    for (std::size_t i = 5; i < 15; ++i) {
        const GameObject& player = sounds->child(i);
        EXPECT_EQ(player.name(), "Sound Effect");
        // An idle player is an inactive object; this flag is how the other tests tell free players
        // from busy ones.
        EXPECT_FALSE(player.activeSelf());
        const auto* source = player.GetComponent<AudioSource>();
        // The service's own settings over the sound-player template's.
        EXPECT_FLOAT_EQ(source->volume(), 0.8f);
        EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
        EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(source->minDistance(), 9.0f);
        EXPECT_FLOAT_EQ(source->maxDistance(), 40.0f);
        EXPECT_FALSE(source->playOnAwake());
    }
    // A second call makes nothing more.
    w.manager->Initialize();
    EXPECT_EQ(sounds->childCount(), 15u);
}

TEST(AudioManagerTest, WithoutASoundSourceItStaysShutdownAndEveryLoopIsSkippedQuietly) {
    // The argument leaves out the "Sounds" object, so there are no loop players and the calls
    // below have to do nothing instead of using a null player.
    AudioWorld w(false);
    ASSERT_NE(w.manager, nullptr);
    EXPECT_EQ(w.manager->status(), ManagerStatus::Shutdown);
    EXPECT_EQ(w.manager->loopScrewDriver(), nullptr);
    w.manager->PlayLoopSfxScrewDriver(vec3(1));
    w.manager->PlayLoopSfxPaintSpray(vec3(1));
    w.manager->PlayLoopSfxMop(vec3(1));
    w.manager->PlayLoopSfxSaw(vec3(1));
    w.manager->PlayLoopSfxGrinder(vec3(1));
    w.manager->StopLoopSfxAll();
    w.Tick();
    EXPECT_EQ(w.plays(), 0u);
    // One-shots still play, from players made under the service.
    w.manager->PlaySfxButtonClick();
    EXPECT_EQ(w.plays(), 1u);
    // The pool starts empty in this case and grows by one when the first sound needs a player.
    EXPECT_EQ(w.manager->oneShotPlayers().size(), 1u);
}

TEST(AudioManagerTest, ElevenOneShotsInOneFrameUseTheTenPlayersAndMakeOneMoreUnderTheService) {
    AudioWorld w;
    w.Tick();
    // No Tick runs between these calls, so no player can become free and the eleventh sound finds
    // all ten busy.
    for (int i = 0; i < 11; ++i) w.manager->PlaySfxHammerHit();
    EXPECT_EQ(w.plays(), 11u);
    const auto& pool = w.manager->oneShotPlayers();
    ASSERT_EQ(pool.size(), 11u);
    // The extra player hangs under the service itself, unlike the first ten, which are under
    // "Sounds".
    EXPECT_EQ(pool.back()->gameObject().parent(), w.host);
    EXPECT_EQ(pool.back()->gameObject().name(), "Sound Effect");
    for (const auto& player : pool) EXPECT_TRUE(player->gameObject().activeSelf());
    // Played where the service is, with the hammer's clip.
    EXPECT_EQ(w.audio.playLog().front().clip, "Sounds/HammerHit");
    EXPECT_FLOAT_EQ(w.audio.playLog().front().position.z, -2.0f);
}

TEST(AudioManagerTest, AOneShotPlayerIsFreeAgainAfterItsClipLengthInScaledTime) {
    AudioWorld w;
    w.Tick();
    w.world.SetTimeScale(0.5f);
    w.manager->PlaySfxButtonClick();
    AudioSource* player = w.manager->oneShotPlayers().front().get();
    ASSERT_TRUE(player->gameObject().activeSelf());
    const double length = player->clip()->length();
    // At half speed the clip needs twice its length in real time. For a clip of 1 s at 64 steps
    // per second this gives 66 frames: after them 0.52 s of scaled time has passed, after twice as
    // many 1.03 s. The 2 extra frames make up for the rounding down.
    const int realFrames = static_cast<int>(length / AudioWorld::kStep) + 2;
    w.Tick(realFrames);
    EXPECT_TRUE(player->gameObject().activeSelf()) << "still busy after the clip's length of real time";
    w.Tick(realFrames);
    EXPECT_FALSE(player->gameObject().activeSelf());
    // The freed player is the first one taken again.
    w.manager->PlaySfxButtonClick();
    EXPECT_TRUE(player->gameObject().activeSelf());
    // Still ten, so the second click reused a player and made none.
    EXPECT_EQ(w.manager->oneShotPlayers().size(), 10u);
}

struct OneShotCase {
    std::string name;
    std::function<void(AudioManager&)> play;
    std::string clip;
};

class OneShotTest : public ::testing::TestWithParam<OneShotCase> {};

// The call made with the sound off is dropped and not held back: after switching on, exactly one
// play is logged, not two. It must not take a player from the pool either.
TEST_P(OneShotTest, PlaysItsClipOnlyWhileTheSoundOptionIsOn) {
    AudioWorld w;
    w.SetSound(false);
    GetParam().play(*w.manager);
    w.Tick();
    EXPECT_EQ(w.plays(), 0u);
    for (const auto& player : w.manager->oneShotPlayers()) EXPECT_FALSE(player->gameObject().activeSelf());
    w.SetSound(true);
    GetParam().play(*w.manager);
    ASSERT_EQ(w.plays(), 1u);
    EXPECT_EQ(w.audio.playLog()[0].clip, GetParam().clip);
    EXPECT_FALSE(w.audio.playLog()[0].loop);
}

// The last two cases share one clip, and they take a position where the others take none.
INSTANTIATE_TEST_SUITE_P(
    Sounds, OneShotTest,
    ::testing::Values(
        OneShotCase{"ButtonClick", [](AudioManager& a) { a.PlaySfxButtonClick(); }, "Sounds/ButtonClick"},
        OneShotCase{"LevelSuccess", [](AudioManager& a) { a.PlaySfxLevelSuccess(); }, "Sounds/LevelSuccess"},
        OneShotCase{"LevelFail", [](AudioManager& a) { a.PlaySfxLevelFail(); }, "Sounds/LevelFail"},
        OneShotCase{"HammerHit", [](AudioManager& a) { a.PlaySfxHammerHit(); }, "Sounds/HammerHit"},
        OneShotCase{"SmallError", [](AudioManager& a) { a.PlaySfxSmallError(); }, "Sounds/SmallError"},
        OneShotCase{"Signboard", [](AudioManager& a) { a.PlaySfxSignboardInstalled(vec3(5)); },
                    "Sounds/Installed"},
        OneShotCase{"Tile", [](AudioManager& a) { a.PlaySfxTileInstalled(vec3(5)); }, "Sounds/Installed"}),
    [](const auto& info) { return info.param.name; });

// The player is given as a function because each test builds its own manager, so there is no
// pointer to store when the table is made.
struct LoopCase {
    std::string name;
    std::function<void(AudioManager&, vec3)> play;
    std::function<void(AudioManager&)> stop;
    std::function<AudioSource*(AudioManager&)> player;
    std::string clip;
};

class LoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopTest, StartsOnceAtTheToolStaysWhileCalledAgainAndRestartsWhereItIsAfterAStop) {
    AudioWorld w;
    const LoopCase& c = GetParam();
    w.Tick();
    for (int i = 0; i < 10; ++i) {
        // Called every frame with a moving position, as for a tool in use. The positions run from
        // 1 to 10, yet the loop must stay at 1, where it started.
        c.play(*w.manager, vec3(1.0f + i, 0, 0));
        w.Tick();
    }
    ASSERT_EQ(w.plays(), 1u) << "one continuous sound";
    EXPECT_EQ(w.audio.playLog()[0].clip, c.clip);
    EXPECT_TRUE(w.audio.playLog()[0].loop);
    AudioSource* loop = c.player(*w.manager);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->transform().position().x, 1.0f) << "neither moved nor restarted";

    c.stop(*w.manager);
    EXPECT_FALSE(loop->isPlaying());
    // After a stop the next call is a new start, so this time the position given is used and a
    // second play is logged.
    c.play(*w.manager, vec3(7, 0, 0));
    ASSERT_EQ(w.plays(), 2u);
    EXPECT_FLOAT_EQ(w.audio.playLog()[1].position.x, 7.0f);
}

TEST_P(LoopTest, DoesNotStartWithTheSoundOffButKeepsPlayingWhenSwitchedOffWhilePlaying) {
    AudioWorld w;
    const LoopCase& c = GetParam();
    w.SetSound(false);
    c.play(*w.manager, vec3(1));
    EXPECT_EQ(w.plays(), 0u);
    w.SetSound(true);
    c.play(*w.manager, vec3(1));
    // The option is looked at when a loop starts. Switching it off does not end a running loop;
    // that takes a stop call, which has to work with the option off.
    w.SetSound(false);
    w.Tick(4);
    EXPECT_TRUE(c.player(*w.manager)->isPlaying());
    w.manager->StopLoopSfxAll();
    EXPECT_FALSE(c.player(*w.manager)->isPlaying());
}

TEST_P(LoopTest, ADestroyedPlayerIsSkippedQuietly) {
    AudioWorld w;
    const LoopCase& c = GetParam();
    w.world.Destroy(c.player(*w.manager)->gameObject());
    w.Tick();
    // Once the object is gone the getter must give null and not a dangling pointer. The play and
    // stop calls after it run against that null.
    EXPECT_EQ(c.player(*w.manager), nullptr);
    c.play(*w.manager, vec3(1));
    c.stop(*w.manager);
    w.manager->StopLoopSfxAll();
    EXPECT_EQ(w.plays(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(LoopCase{"ScrewDriver", [](AudioManager& a, vec3 p) { a.PlayLoopSfxScrewDriver(p); },
                               [](AudioManager& a) { a.StopLoopSfxScrewDriver(); },
                               [](AudioManager& a) { return a.loopScrewDriver(); }, "Sounds/ScrewDriverLoop"},
                      LoopCase{"PaintSpray", [](AudioManager& a, vec3 p) { a.PlayLoopSfxPaintSpray(p); },
                               [](AudioManager& a) { a.StopLoopSfxPaintSpray(); },
                               [](AudioManager& a) { return a.loopPaintSpray(); }, "Sounds/SprayLoop"},
                      LoopCase{"Mop", [](AudioManager& a, vec3 p) { a.PlayLoopSfxMop(p); },
                               [](AudioManager& a) { a.StopLoopSfxMop(); },
                               [](AudioManager& a) { return a.loopMop(); }, "Sounds/MopLoop"},
                      LoopCase{"Saw", [](AudioManager& a, vec3 p) { a.PlayLoopSfxSaw(p); },
                               [](AudioManager& a) { a.StopLoopSfxSaw(); },
                               [](AudioManager& a) { return a.loopSaw(); }, "Sounds/SawLoop"},
                      LoopCase{"Grinder", [](AudioManager& a, vec3 p) { a.PlayLoopSfxGrinder(p); },
                               [](AudioManager& a) { a.StopLoopSfxGrinder(); },
                               [](AudioManager& a) { return a.loopGrinder(); }, "Sounds/GrinderLoop"}),
    [](const auto& info) { return info.param.name; });

struct PulseCase {
    std::string name;
    std::function<void(AudioManager&)> call;
    HapticType type;
};

class PulseTest : public ::testing::TestWithParam<PulseCase> {};

// As with the sounds, a pulse asked for while the option is off is lost: one entry follows the
// second call, not two.
TEST_P(PulseTest, SendsItsPulseOnlyWhileTheVibrationOptionIsOn) {
    AudioWorld w;
    w.SetVibration(false);
    GetParam().call(*w.manager);
    EXPECT_TRUE(w.pulses.entries().empty());
    w.SetVibration(true);
    GetParam().call(*w.manager);
    ASSERT_EQ(w.pulses.entries().size(), 1u);
    EXPECT_EQ(w.pulses.entries()[0].type, GetParam().type);
    EXPECT_FALSE(w.pulses.entries()[0].vibrate);
}

INSTANTIATE_TEST_SUITE_P(
    Haptics, PulseTest,
    ::testing::Values(
        PulseCase{"Success", [](AudioManager& a) { a.HapticsSuccess(); }, HapticType::Success},
        PulseCase{"Fail", [](AudioManager& a) { a.HapticsFail(); }, HapticType::Failure},
        PulseCase{"TargetShake", [](AudioManager& a) { a.HapticsTargetShake(); }, HapticType::HeavyImpact},
        PulseCase{"HammerHit", [](AudioManager& a) { a.HapticsHammerHit(); }, HapticType::MediumImpact},
        PulseCase{"Painted", [](AudioManager& a) { a.HapticsPainted(); }, HapticType::LightImpact},
        PulseCase{"Signboard", [](AudioManager& a) { a.HapticsSignboardInstalled(); },
                  HapticType::MediumImpact},
        PulseCase{"Tile", [](AudioManager& a) { a.HapticsTileInstalled(); }, HapticType::MediumImpact}),
    [](const auto& info) { return info.param.name; });

TEST(AudioHapticsTest, AScrewdriverHeldForOneSecondPulsesLightlyAtAboutPointThreeSixAndNine) {
    AudioWorld w;
    w.Tick();
    const double start = w.world.time().unscaledTime;
    w.manager->HapticsStartScrewDriver();
    // The timer's period is 0.3 s, so 64 frames, one second, hold pulses at 0.3, 0.6 and 0.9. The
    // fourth would come at 1.2, inside the 64 frames after the stop, which proves that stopping
    // ends the timer.
    w.Tick(64);
    w.manager->HapticsStopScrewDriver();
    w.Tick(64);
    const auto& entries = w.pulses.entries();
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, HapticType::LightImpact);
        // Pulses can only fall on frame boundaries, hence the allowance of two steps, about 0.03
        // s.
        EXPECT_NEAR(entries[i].time - start, 0.3 * (i + 1), 2.0 * AudioWorld::kStep);
    }
}

TEST(AudioHapticsTest, WithTheVibrationOffNoPulseIsSentButTheTimerKeepsCounting) {
    AudioWorld w;
    w.Tick();
    w.SetVibration(false);
    w.manager->HapticsStartSaw();
    w.Tick(24);  // 0.375 s: the first period has passed silently
    EXPECT_TRUE(w.pulses.entries().empty());
    w.SetVibration(true);
    // Had the timer waited for the option, the first pulse would come 0.3 s after switching on. It
    // comes after 15 frames, 0.23 s, because the period kept running from the start.
    w.Tick(15);  // 0.61 s: the second period ends
    ASSERT_EQ(w.pulses.entries().size(), 1u);
    // Stopping and starting again begins a full period afresh.
    w.manager->HapticsStopSaw();
    w.manager->HapticsStartGrinder();
    // 19 frames are 0.297 s, just short of a period, and the 20th reaches 0.3125 s. Time left over
    // from the saw's run would have brought this pulse earlier.
    w.Tick(19);
    EXPECT_EQ(w.pulses.entries().size(), 1u);
    w.Tick(1);
    EXPECT_EQ(w.pulses.entries().size(), 2u);
    // Stopping the mop ends the pulses the grinder started: the tools share one timer, so a stop
    // for one tool also silences another that is still running.
    w.manager->HapticsStopMop();
    EXPECT_FALSE(w.manager->lightHapticsRunning());
}

}  // namespace
}  // namespace wb::test
