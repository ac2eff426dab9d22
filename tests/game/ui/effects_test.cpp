/*
 * Follows pooled effects from the moment they are handed out until they return by themselves, then
 * looks closer at single ones: burst timing, placement on screen, confetti tied to an event,
 * rising captions, rotation and the guide line. The timing tests take an effect through a Popup
 * call, show it, tick up to just before its time, and ask IsPooled() on both sides of that moment.
 * Some put their own template in place before the Popup call. The rotation tests need no pool and
 * run in a bare World.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"

#include "game/frame/game_event.h"
#include "game/frame/messenger.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/pf_effect_coin_collected.h"
#include "game/ui/pf_effect_level_succeeded.h"
#include "game/ui/pf_effect_progress_complete.h"
#include "game/ui/pf_guide_line.h"
#include "game/ui/pf_text_effects.h"
#include "game/ui/pf_ui_effect_level_succeeded.h"
#include "game/ui/pf_ui_effect_unit_task_complete.h"
#include "tests/game/ui/ui_world.h"

namespace wb::test {
namespace {

// ---- every shipped effect goes out, shows and comes back ---------------------------------

struct ShippedEffect {
    std::string name;
    // Has to name the same template that show takes out, since the pool count is read under this
    // kind after the return.
    PrefabKind kind;
    // Takes the effect from the pool, shows it and returns its object.
    std::function<GameObject*(ObjectPoolManager&)> show;
    // Counted from the show call. The test accepts a return from one frame before this time to two
    // frames after it.
    double seconds;  // how long it shows before it is back
    // The pool only stops the skull's particles and has no take-back for the
    // coin; the other effects clear theirs.
    bool clearedOnReturn = true;
};

template <class T>
GameObject* Burst(T* effect) {
    // Null is passed on, so a template without its component fails the test's assertion instead of
    // crashing here.
    if (!effect) return nullptr;
    effect->transform().SetPosition(vec3(0.5f, 0, 0));
    effect->ShowEffect();
    return &effect->gameObject();
}

class ShippedEffectTest : public ::testing::TestWithParam<ShippedEffect> {};

TEST_P(ShippedEffectTest, ComesFromThePoolWithItsComponentPlaysAndIsBackAfterItsTime) {
    UiWorld f;
    const ShippedEffect& c = GetParam();
    GameObject* effect = c.show(*f.pool);
    ASSERT_NE(effect, nullptr) << "the template carries its component";
    // If the effect were destroyed instead of pooled, this would turn false and stop the test
    // before the pointer is used again.
    Ref<GameObject> ref(effect);
    bool particlesSeen = false;
    bool hasParticles = false;
    // Called after every tick, because particles may live only briefly and a single look at the
    // end could miss them.
    auto look = [&] {
        for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>(true)) {
            hasParticles = true;
            particlesSeen = particlesSeen || p->particleCount() > 0;
        }
    };
    const int frames = UiWorld::Frames(c.seconds);
    // Stops two frames early; the four ticks after the loop then end two frames late. For 1.5 s
    // the effect must be out at Frames(1.5) - 2 and back at Frames(1.5) + 2.
    for (int i = 0; i < frames - 2; ++i) {
        f.Tick();
        look();
    }
    EXPECT_FALSE(f.pool->IsPooled(*effect)) << "not back before its time";
    EXPECT_TRUE(effect->activeSelf());
    f.Tick(4);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(f.pool->IsPooled(*effect));
    EXPECT_FALSE(effect->activeSelf());
    // Exactly one entry: the effect went back under its own kind and only once.
    EXPECT_EQ(f.pool->PooledCount(c.kind), 1u);
    // Effects without a particle system, such as plain captions, have nothing to show here and
    // skip the check.
    if (hasParticles) {
        EXPECT_TRUE(particlesSeen) << "its particles showed";
    }
    if (c.clearedOnReturn) {
        for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>(true)) {
            EXPECT_EQ(p->particleCount(), 0) << "cleared when given back";
        }
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedEffectTest,
    ::testing::Values(
        ShippedEffect{"UnitTaskComplete", PrefabKind::PfEffectUnitTaskComplete,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectUnitTaskComplete(nullptr)); },
                      1.5},
        ShippedEffect{"JobComplete", PrefabKind::PfEffectJobComplete,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectJobComplete(nullptr)); }, 2.0},
        ShippedEffect{"HammerHit", PrefabKind::PfEffectHammerHit,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectHammerHit(nullptr)); }, 1.1},
        ShippedEffect{"LevelFailSkull", PrefabKind::PfEffectLevelFailSkull,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectLevelFailSkull(nullptr)); }, 2.5,
                      false},
        ShippedEffect{"InstallTarget", PrefabKind::PfEffectInstallTarget,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectInstallTarget(nullptr)); }, 1.3},
        ShippedEffect{"ProgressComplete", PrefabKind::PfEffectProgressComplete,
                      [](ObjectPoolManager& p) {
                          auto* e = p.PopupEffectProgressComplete(nullptr);
                          // Guarded here as well, because Burst() checks for null only after this
                          // line.
                          if (e) e->SetPositionInScreen({720, 2000});
                          return Burst(e);
                      },
                      1.3},
        ShippedEffect{"UIUnitTaskComplete", PrefabKind::PfUIEffectUnitTaskComplete,
                      [](ObjectPoolManager& p) {
                          auto* e = p.PopupUIEffectUnitTaskComplete(nullptr);
                          // Beyond both limits that a later test reads, 144 for the smallest x and
                          // 2664 for the largest y, so this run also goes through the clamping.
                          if (e) e->SetPosition({5, 5000});
                          return Burst(e);
                      },
                      1.5},
        ShippedEffect{"UILevelSucceeded", PrefabKind::PfUIEffectLevelSucceeded,
                      [](ObjectPoolManager& p) { return Burst(p.PopupUIEffectLevelSucceeded(nullptr)); },
                      6.5},
        ShippedEffect{"LevelSucceeded", PrefabKind::PfEffectLevelSucceeded,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectLevelSucceeded(nullptr)); }, 3.5},
        ShippedEffect{"CoinCollected", PrefabKind::PfEffectCoinCollected,
                      [](ObjectPoolManager& p) { return Burst(p.PopupEffectCoinCollected(nullptr)); }, 1.0,
                      false},
        ShippedEffect{"JobDescriptor", PrefabKind::PfUIEffect3DTextJobDescriptor,
                      [](ObjectPoolManager& p) -> GameObject* {
                          auto* e = p.PopupUIEffect3DTextJobDescriptor(nullptr);
                          // The lambda has an explicit return type because it returns both nullptr
                          // and an object pointer, from which no common type would be deduced.
                          if (!e) return nullptr;
                          // The caption gets its text before it is shown.
                          e->SetText("Drive the screws");
                          e->ShowEffect();
                          return &e->gameObject();
                      },
                      1.5},
        ShippedEffect{"UIText", PrefabKind::PfUIEffect3DText,
                      [](ObjectPoolManager& p) -> GameObject* {
                          auto* e = p.PopupUIEffect3DText(nullptr);
                          if (!e) return nullptr;
                          e->SetText("Perfect!");
                          e->ShowEffect();
                          return &e->gameObject();
                      },
                      1.0},
        ShippedEffect{"Text3D", PrefabKind::PfEffect3DText,
                      [](ObjectPoolManager& p) -> GameObject* {
                          auto* e = p.PopupEffect3DText(nullptr);
                          if (!e) return nullptr;
                          e->SetText("+10");
                          // This effect is shown at a world point, so Burst(), which calls
                          // ShowEffect() without arguments, does not fit.
                          e->ShowEffect(vec3(0, 1, 0));
                          return &e->gameObject();
                      },
                      1.0}),
    [](const auto& info) { return info.param.name; });

// ---- burst timing ------------------------------------------------------------------------

TEST(ParticleBurstTest, AUnitTaskBurstTakesItsParticlesDurationAndIsBackHalfASecondAfterIt) {
    UiWorld f;
    // The setting says 4 s; the particles' own 1 s wins.
    f.Write("Prefabs/Effect/PfEffectUnitTaskComplete", R"({
      "name": "Burst",
      "components": [
        {"type": "ParticleSystem", "settings": {"duration": 1, "looping": false, "playOnAwake": false,
                                                "bursts": [{"time": 0, "count": 5}]}},
        {"type": "PfEffectUnitTaskComplete", "settings": {"_particle": {"object": "."}, "_duration": 4}}
      ]})");
    // The template above is written before this first Popup call, so the pool builds the burst
    // from it. Its "_particle" refers to ".", the object itself, which therefore carries both the
    // particle system and the effect.
    auto* burst = f.pool->PopupEffectUnitTaskComplete(nullptr);
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->duration(), 1);
    burst->ShowEffect();
    EXPECT_TRUE(burst->particle()->isPlaying());
    // One frame past the particles' 1 s: emission has stopped, but the object stays out for the
    // last half second.
    f.Tick(UiWorld::Frames(1.0) + 1);
    EXPECT_FALSE(burst->particle()->isEmitting()) << "stopped after its duration";
    // Brings the total to one frame short of 1.5 s, where the burst must still be out. The two
    // ticks after the check go one frame past it.
    f.Tick(UiWorld::Frames(0.5) - 2);
    EXPECT_FALSE(f.pool->IsPooled(burst->gameObject()));
    f.Tick(2);
    EXPECT_TRUE(f.pool->IsPooled(burst->gameObject()));
    // Out again: the same object, at the world origin, ready to show.
    EXPECT_EQ(f.pool->PopupEffectUnitTaskComplete(nullptr), burst);
    // A reused object must not keep the place it had on its last outing.
    EXPECT_EQ(burst->transform().position(), vec3(0));
}

TEST(ParticleBurstTest, ABurstWithoutParticlesShowsNothingAndStillGoesBack) {
    UiWorld f;
    f.Write("Prefabs/Effect/PfEffectHammerHit",
            R"({"name": "Bare", "components": [{"type": "PfEffectHammerHit"}]})");
    auto* burst = f.pool->PopupEffectHammerHit(nullptr);
    ASSERT_NE(burst, nullptr);
    burst->ShowEffect();
    // Only an upper bound: with no particles to take a duration from, the burst still has to be
    // back within 4.5 s and two frames.
    f.Tick(UiWorld::Frames(4.5) + 2);
    EXPECT_TRUE(f.pool->IsPooled(burst->gameObject()));
}

TEST(ParticleBurstTest, TheLevelSucceededScreenBurstOfFourSecondsReturnsAfterSixAndAHalf) {
    UiWorld f;
    auto* win = f.pool->PopupUIEffectLevelSucceeded(nullptr);
    ASSERT_NE(win, nullptr);
    // Four seconds of showing and a return at 6.5 s leave 2.5 s in between, where the unit task
    // burst above has only half a second.
    EXPECT_FLOAT_EQ(win->duration(), 4);
    win->ShowEffect();
    // Shown in front of the camera.
    EXPECT_NEAR(f.camera->WorldToScreenPoint(win->transform().position()).z, 3, 1e-3f);
    // Two frames short of 6.5 s; the three ticks that follow end one frame past it.
    f.Tick(UiWorld::Frames(6.5) - 2);
    EXPECT_FALSE(f.pool->IsPooled(win->gameObject()));
    f.Tick(3);
    EXPECT_TRUE(f.pool->IsPooled(win->gameObject()));
}

TEST(ParticleBurstTest, AUIUnitTaskBurstIsKeptATenthOfTheScreenFromItsEdges) {
    UiWorld f;
    auto* burst = f.pool->PopupUIEffectUnitTaskComplete(nullptr);
    ASSERT_NE(burst, nullptr);
    // With a screen of 1440 by 2960, a tenth of the width is 144 and nine tenths of the height are
    // 2664.
    EXPECT_FLOAT_EQ(burst->minXPosition(), 144);
    EXPECT_FLOAT_EQ(burst->maxYPosition(), 2664);
    // Each axis is limited by itself: x = -50 is raised to 144 and y = 5000 is lowered to 2664.
    burst->SetPosition({-50, 5000});
    // The child named Position is the one that is moved, so it is read here and not the effect's
    // root.
    const vec2 placed(burst->gameObject().FindChild("Position")->transform().position());
    EXPECT_EQ(placed, vec2(144, 2664));
    // A point within the limits is kept as it is.
    burst->SetPosition({700, 1500});
    EXPECT_EQ(vec2(burst->gameObject().FindChild("Position")->transform().position()), vec2(700, 1500));
}

// ---- confetti ----------------------------------------------------------------------------

TEST(LevelSucceededTest, ItListensToTheLevelStartOnlyWhileOutAndTheEventStopsItsConfetti) {
    UiWorld f;
    // The listener table is global and may already hold entries, so the test compares against this
    // count and not against zero.
    const std::size_t before = MessengerInternal::ListenerCount(GameEvent::EVENT_LEVEL_START);
    auto* confetti = f.pool->PopupEffectLevelSucceeded(nullptr);
    ASSERT_NE(confetti, nullptr);
    ASSERT_GE(confetti->particles().size(), 3u);
    EXPECT_EQ(MessengerInternal::ListenerCount(GameEvent::EVENT_LEVEL_START), before + 1);
    confetti->ShowEffect();
    // Half a second for each particle system plus one frame: three systems give 1.5 s, by which
    // time the last has started too.
    f.Tick(UiWorld::Frames(0.5 * static_cast<double>(confetti->particles().size())) + 1);
    for (const auto& p : confetti->particles())
        EXPECT_TRUE(p->isEmitting()) << "all started, half a second apart";

    // The emission checks follow without a tick, so the broadcast has to reach the confetti and
    // stop it within this call.
    Messenger<>::Broadcast(GameEvent::EVENT_LEVEL_START);
    for (const auto& p : confetti->particles()) EXPECT_FALSE(p->isEmitting());
    f.TickUntil([&] { return f.pool->IsPooled(confetti->gameObject()); });
    // The event stops the emission but does not shorten the stay: the confetti goes back at its
    // duration plus 0.5 s. The clock can be compared directly because nothing was ticked before
    // the show.
    EXPECT_NEAR(f.now(), confetti->duration() + 0.5, 3 * UiWorld::kStep);
    // Going back has to remove the listener; otherwise later broadcasts would reach an effect
    // lying in the pool.
    EXPECT_EQ(MessengerInternal::ListenerCount(GameEvent::EVENT_LEVEL_START), before);
}

// ---- text effects ----------------------------------------------------------------------------

// The job descriptions of every shipped level, as the level files hold them.
std::vector<std::string> ShippedJobDescriptions() {
    std::vector<std::string> texts;
    // WB_CONTENT_DIR is a macro set by the build. Both folders have to exist, since
    // directory_iterator throws when it cannot open one.
    const std::filesystem::path content(WB_CONTENT_DIR);
    for (const char* folder : {"Levels", "BonusLevels"})
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            std::ifstream in(entry.path());
            // A file that is not valid JSON makes parse() throw, so a broken level fails the test
            // instead of being left out.
            const nlohmann::json level = nlohmann::json::parse(in);
            // The default of an empty array lets levels without children, and children without
            // components, add nothing. Only direct children of the level's root are searched.
            for (const nlohmann::json& child : level.value("children", nlohmann::json::array()))
                for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
                    // value() returns a copy; binding it to a const reference keeps that copy
                    // alive until the end of the loop body.
                    const nlohmann::json& settings = component.value("settings", nlohmann::json::object());
                    // Both checks have to come before the indexing: operator[] on a const JSON
                    // object has no defined result for a missing key.
                    if (settings.is_object() && settings.contains("_jobDescription") &&
                        settings["_jobDescription"].is_string())
                        texts.push_back(settings["_jobDescription"].get<std::string>());
                }
        }
    return texts;
}

TEST(JobDescriptorTest, EveryShippedJobDescriptionStaysOnTheScreenWrappingWhenLong) {
    UiWorld f;
    auto* caption = f.pool->PopupUIEffect3DTextJobDescriptor(nullptr);
    ASSERT_NE(caption, nullptr);
    f.Tick();
    GameObject* face = caption->gameObject().FindChild("Caption");
    ASSERT_NE(face, nullptr);
    Text& text = *face->GetComponent<Text>();
    // The size the template gives its text, so the captions are laid out in the same box as in the
    // game.
    const vec2 box = face->GetComponent<RectTransform>()->sizeDelta();
    const std::vector<std::string> descriptions = ShippedJobDescriptions();
    // Without this, an empty list would let the loop below pass without checking a single caption.
    ASSERT_GT(descriptions.size(), 40u);
    GlyphAtlas atlas;
    for (const std::string& description : descriptions) {
        text.SetText(description);
        UiMesh mesh;
        // Building the mesh is what lays the text out, so layout() belongs to this description
        // only after the call. The rectangle is centred on the origin: a box 1000 wide would run
        // from -500 to 500.
        text.BuildMesh(mesh, UiRect::FromPositionSize(-0.5f * box, box), 1.0f, atlas);
        // Canvas units: the screen is as wide as the reference canvas.
        EXPECT_LE(text.layout().extent.x, Canvas::kReferenceResolution.x) << description;
        // A long description may wrap once, but a third line is too many.
        EXPECT_LE(text.layout().lineCount, 2) << description;
    }
}

TEST(JobDescriptorTest, RisesATenthOfTheScreenAndAskedAgainMeanwhileReportsNothing) {
    UiWorld f;
    auto* caption = f.pool->PopupUIEffect3DTextJobDescriptor(nullptr);
    ASSERT_NE(caption, nullptr);
    f.Tick();
    caption->SetText("Saw the plank");
    Transform& text = caption->gameObject().FindChild("Caption")->transform();
    // Taken before the rise, to measure the climb and later to see that the caption is put back.
    const vec3 start = text.position();
    EXPECT_EQ(caption->gameObject().FindChild("Caption")->GetComponent<Text>()->text(), "Saw the plank");
    // The face is a second text below the caption, so SetText() has to reach both or the two would
    // show different words.
    EXPECT_EQ(caption->gameObject().FindChild("Caption/Face")->GetComponent<Text>()->text(), "Saw the plank");

    EXPECT_FLOAT_EQ(caption->ShowEffect(), 1.5f);
    // A zero tells the caller that nothing new was started; the first rise goes on and still ends
    // at 1.5 s.
    EXPECT_FLOAT_EQ(caption->ShowEffect(), 0) << "already rising";
    f.Tick(UiWorld::Frames(1.5) - 1);
    // A tenth of the 2960 units of screen height is 296, reached by the last frame before the
    // return.
    EXPECT_NEAR(text.position().y - start.y, 2960 * 0.1f, 1.0f);
    EXPECT_FALSE(f.pool->IsPooled(caption->gameObject()));
    f.Tick(2);
    EXPECT_TRUE(f.pool->IsPooled(caption->gameObject()));

    // Next time it starts from its own place again.
    ASSERT_EQ(f.pool->PopupUIEffect3DTextJobDescriptor(nullptr), caption);
    f.Tick();
    // If the text were left where it ended, each reuse would begin 296 units higher than the one
    // before.
    EXPECT_NEAR(glm::distance(text.position(), start), 0, 0.01f);
    EXPECT_FLOAT_EQ(caption->ShowEffect(), 1.5f);
}

TEST(Text3DTest, TheCaptionRisesOnScreenFromTheWorldPointWhileGrowing) {
    UiWorld f;
    auto* caption = f.pool->PopupEffect3DText(nullptr);
    ASSERT_NE(caption, nullptr);
    const vec3 point(1, 1, 2);
    // Kept as the reference for the end position, since the rise is measured on screen and not in
    // world units.
    const vec3 screen = f.camera->WorldToScreenPoint(point);
    caption->ShowEffect(point);
    Transform& text = caption->gameObject().FindChild("Text")->transform();
    // The caption starts at scale zero and grows from there; half a second later it has to be past
    // 0.3.
    EXPECT_NEAR(text.localScale().x, 0, 1e-4f);
    f.Tick(UiWorld::Frames(0.5));
    EXPECT_GT(text.localScale().x, 0.3f);
    f.Tick(UiWorld::Frames(0.5) - 1);
    // One frame before the end of the 1 s show, while the caption is still out and its position
    // can be read.
    const vec3 near = f.camera->WorldToScreenPoint(text.position());
    EXPECT_NEAR(near.x, screen.x, 0.5f);
    // The rise is 128 screen units straight up. The neighbouring checks hold x and the depth, so
    // the caption must not drift sideways or towards the camera.
    EXPECT_NEAR(near.y, screen.y + 128, 1.0f);
    EXPECT_NEAR(near.z, screen.z, 1e-3f);
    f.Tick(2);
    EXPECT_TRUE(f.pool->IsPooled(caption->gameObject()));
    // The flag has to be cleared on return, ready for the next time the caption is taken out.
    EXPECT_FALSE(caption->isShowing());
}

// ---- animation components -----------------------------------------------------------------

TEST(EffectRotateTest, TurningAt270DegreesASecondShows180AfterTwoThirdsAndWrapsPast360) {
    World world;
    GameObject& piece = world.CreateObject("Piece");
    auto& spin = piece.AddComponent<EffectRotate>();
    spin.SetRotationZSpeed(270);
    spin.StartRotation();
    // At 270 degrees a second each step turns 5.625 degrees, so 32 steps give 180 and 16 give 90.
    const float step = 1.0f / 48;
    auto angleOf = [&] {
        // Turns the x axis and measures its angle with atan2, which gives -180 to 180;
        // WrapDegrees() then brings that into one full turn, so a result just below zero reads as
        // just under 360.
        const vec3 x = piece.transform().localRotation() * vec3(1, 0, 0);
        return WrapDegrees(glm::degrees(std::atan2(x.y, x.x)));
    };
    for (int i = 0; i < 32; ++i) world.Tick(step);
    EXPECT_NEAR(angleOf(), 180, 0.05f);
    spin.StopRotation();
    // Ticks while stopped, to show that time passing without rotation changes nothing.
    for (int i = 0; i < 10; ++i) world.Tick(step);
    EXPECT_NEAR(angleOf(), 180, 0.05f) << "stopped";
    spin.StartRotation();
    for (int i = 0; i < 32; ++i) world.Tick(step);
    // Near the wrap the angle may read 359.99 or 0.01. Adding one degree before wrapping moves
    // both next to 1, away from the jump.
    EXPECT_NEAR(WrapDegrees(angleOf() + 1), 1, 0.05f) << "360 after 4/3 s of turning: wrapped to 0";
    for (int i = 0; i < 16; ++i) world.Tick(step);
    EXPECT_NEAR(angleOf(), 90, 0.05f) << "went on from where it stopped";
    EXPECT_NEAR(piece.transform().localEulerAngles().z, 90, 0.05f);
    // 80 turning frames of 1/48 s make 5/3 s. The ten frames spent stopped are not counted.
    EXPECT_NEAR(spin.timeElapsed(), 5.0f / 3, 1e-4f);
    spin.Reset();
    EXPECT_NEAR(angleOf(), 0, 0.05f);
}

TEST(EffectRotateTest, AxesWithoutSpeedKeepTheirAngle) {
    World world;
    GameObject& piece = world.CreateObject("Piece");
    // A tilt about an axis with no speed, which the turning about y has to leave in place.
    piece.transform().SetLocalEulerAngles(vec3(30, 0, 0));
    auto& spin = piece.AddComponent<EffectRotate>();
    spin.SetRotationYSpeed(90);
    spin.StartRotation();
    for (int i = 0; i < 64; ++i) world.Tick(1.0f / 64);
    // Compares where the forward axis ends up instead of the angles, since different Euler angles
    // can describe the same rotation. One second at 90 degrees a second gives the 90 about y.
    const vec3 expected = QuatFromEuler(vec3(30, 90, 0)) * vec3(0, 0, 1);
    const vec3 actual = piece.transform().localRotation() * vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(expected, actual), 0, 1e-4f);
}

TEST(GuideLineTest, TakenFromThePoolItSitsAtItsParentsOriginUnturnedAtScaleOne) {
    UiWorld f;
    GameObject& saw = f.world.CreateObject("Saw");
    saw.transform().SetPosition(vec3(3, 1, 0));
    auto* line = f.pool->PopupGuideLine(&saw);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->spriteRenderer(), nullptr);
    // Scale and rotation are changed on purpose before the return, so the next Popup call has
    // something to reset.
    line->transform().SetLocalScale(vec3(4));
    line->transform().SetLocalEulerAngles(vec3(0, 45, 0));
    f.pool->ReturnGuideLine(Ref<PfGuideLine>(line));
    // The same object has to come back, or the checks below would only look at a fresh line.
    ASSERT_EQ(f.pool->PopupGuideLine(&saw), line);
    // Zero is the local position, so the line sits on the saw at (3, 1, 0) and not at the world
    // origin.
    EXPECT_EQ(line->transform().localPosition(), vec3(0));
    EXPECT_EQ(line->transform().localScale(), vec3(1));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(glm::abs(glm::dot(line->transform().localRotation(), kIdentityQuat)), 1, 1e-6f);
}

}  // namespace
}  // namespace wb::test
