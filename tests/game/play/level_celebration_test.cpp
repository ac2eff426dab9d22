// The level map's celebration after the last job: the finished object is
// turned back square and spun, and the success sound, haptic and screen
// effect play, before the controller hears of the win.

#include "game/ui/effect_rotate.h"
#include "game/ui/pf_ui_effect_level_succeeded.h"
#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

TEST_F(PlayTest, WinningTurnsTheFinishedObjectBackAndPlaysTheCelebration) {
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntilPlaying());
    GameObject* finished = Level()->SuccessEffectFurniture();
    ASSERT_NE(finished, nullptr);
    // Tilted by the jobs; the celebration stands it upright again.
    finished->transform().SetEulerAngles(vec3(40, 30, 20));
    sound.audio.ClearPlayLog();
    ASSERT_TRUE(PlayLevel(true));

    const vec3 up = finished->transform().rotation() * vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-3f) << "turned back square: " << up.x << " " << up.y << " " << up.z;
    const EffectRotate* spin = finished->GetComponent<EffectRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->started());

    const auto& plays = sound.audio.playLog();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(),
                            [](const auto& p) { return p.clip == "Sounds/LevelSuccess"; }));
    ASSERT_NE(sound.hapticsRecord, nullptr);
    const auto& pulses = sound.hapticsRecord->entries();
    EXPECT_TRUE(std::any_of(pulses.begin(), pulses.end(),
                            [](const auto& e) { return e.type == HapticType::Success; }));
    bool effectShown = false;
    for (const PfUIEffectLevelSucceeded* effect : env.world.FindComponents<PfUIEffectLevelSucceeded>())
        effectShown = effectShown || effect->gameObject().activeInHierarchy();
    EXPECT_TRUE(effectShown) << "the level-succeeded effect is on screen";
}

}  // namespace
}  // namespace wb::test
