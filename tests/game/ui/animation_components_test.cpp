/*
 * Runs small animation components frame by frame and checks what they leave on materials, lines
 * and transforms: a highlight pulse, a material fade, a straight move and a turn towards a target.
 * AnimWorld supplies a world with a tween system and a template library over a temporary folder.
 * Tests either add components directly or write a JSON template and instantiate it through Make().
 * They then start the effect, tick a number of frames and read the result, so every expected time
 * is a frame count at 64 frames a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/path/path_component.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween_system.h"
#include "game/ui/anim_translate.h"
#include "game/ui/effect_highlight.h"
#include "game/ui/effect_material_color.h"
#include "game/ui/game_ui_components.h"
#include "game/ui/util_transform_source_code.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// A power of two, so adding up steps gives exact binary values: 32 ticks are exactly 0.5 s, with
// no drift to allow for.
constexpr float kStep = 1.0f / 64;

struct AnimWorld {
    // Has to come before the library, whose initialiser reads content.path(). Being declared
    // first, it is also destroyed last, after the world that uses the folder.
    TempDir content;
    World world;
    TweenSystem& tweens = world.AddService<TweenSystem>();
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());

    // Registers the component types that the JSON templates refer to by name, so it has to be done
    // before the first Make().
    AnimWorld() {
        RegisterRenderComponents(world.components());
        RegisterGameUiComponents(world.components());
        world.components().Add<PathComponent>();
        world.log().SetEchoToStderr(false);
    }
    // The file is written with the .json extension, but the library is asked for the same path
    // without it. Callers check the result for null before using it.
    GameObject* Make(const char* name, const std::string& json) {
        content.Write(std::string("Prefabs/Test/") + name + ".json", json);
        return library.Instantiate(std::string("Prefabs/Test/") + name);
    }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    GameObject& Piece(const char* name = "Piece") {
        GameObject& o = world.CreateObject(name);
        o.AddComponent<MeshFilter>();
        o.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Color(0.2f, 0.4f, 0.6f)));
        return o;
    }
};

TEST(EffectHighlightTest, AMeshPulsesBetweenItsColoursUntilStoppedAndKeepsTheSharedMaterialUntouched) {
    AnimWorld w;
    GameObject& piece = w.Piece();
    auto* renderer = piece.GetComponent<MeshRenderer>();
    // Held on to so the test can show that the pulse colours the renderer's own material() and
    // leaves this one as it was.
    const auto shared = renderer->sharedMaterial();
    auto& highlight = piece.AddComponent<EffectHighlightMesh>();
    w.Tick(1);
    highlight.Initialize();
    EXPECT_EQ(renderer->material()->color, highlight.HighlightStartColor());
    EXPECT_EQ(shared->color, Color(0.2f, 0.4f, 0.6f));

    highlight.StartHighlightEffect();
    // The bounds start at the opposite ends of the alpha range, so the first sample replaces them.
    // The 0.02 tolerance below is there because a frame need not fall exactly on a turning point.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 96; ++i) {  // one and a half periods there and back
        w.Tick(1);
        lowest = std::min(lowest, renderer->material()->color.a);
        highest = std::max(highest, renderer->material()->color.a);
    }
    EXPECT_NEAR(lowest, highlight.HighlightEndColor().a, 0.02f);
    EXPECT_NEAR(highest, highlight.HighlightStartColor().a, 0.02f);

    highlight.StopHighlightEffect();
    // Read before any tick: stopping has to restore the start colour itself. The ten frames after
    // it would show a tween that was still writing.
    EXPECT_EQ(renderer->material()->color, highlight.HighlightStartColor());
    w.Tick(10);
    EXPECT_EQ(renderer->material()->color, highlight.HighlightStartColor()) << "the pulse is gone";
}

TEST(EffectHighlightTest, APathIsDrawnThroughItsPointsAndShownOnlyWhilePulsing) {
    AnimWorld w;
    GameObject* marker = w.Make("Marker", R"({
      "name": "Marker",
      "components": [
        {"type": "LineRenderer"},
        {"type": "EffectHighlightPath", "settings": {"_path": {"object": "Track"}, "_samples": 9}}
      ],
      "children": [{"name": "Track", "position": [0, 1, 0], "components": [
        {"type": "PathComponent", "settings": {"controlPoints": [[0, 0, 0], [4, 0, 0]]}}]}]
    })");
    ASSERT_NE(marker, nullptr);
    auto* line = marker->GetComponent<LineRenderer>();
    auto* highlight = marker->GetComponent<EffectHighlightPath>();
    highlight->Initialize();
    // Nine samples include both ends, so index 8 is the end of the path. Track sits at (0, 1, 0),
    // which lifts the control points (0, 0, 0) and (4, 0, 0) to y = 1 in the line.
    ASSERT_EQ(line->positionCount(), 9);
    EXPECT_NEAR(glm::distance(line->GetPosition(0), vec3(0, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(line->GetPosition(8), vec3(4, 1, 0)), 0, 1e-4f);
    EXPECT_FALSE(line->enabled());

    highlight->StartHighlightEffect();
    EXPECT_TRUE(line->enabled());
    // A quarter of a second into the pulse, when the alpha has already dropped below its start
    // value.
    w.Tick(16);
    EXPECT_LT(line->startColor().a, highlight->HighlightStartColor().a);
    highlight->StopHighlightEffect();
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->startColor(), highlight->HighlightStartColor());
}

TEST(EffectHighlightTest, WithoutAPathTheLineStaysEmpty) {
    AnimWorld w;
    GameObject& marker = w.world.CreateObject("Marker");
    auto& line = marker.AddComponent<LineRenderer>();
    auto& highlight = marker.AddComponent<EffectHighlightPath>();
    highlight.Initialize();
    // Starting and stopping with zero line points must work, as no path was ever set.
    highlight.StartHighlightEffect();
    EXPECT_EQ(line.positionCount(), 0);
    highlight.StopHighlightEffect();
}

TEST(EffectMaterialColorTest, FadesEveryMaterialFromItsStartColourToItsEndColourOverTheDuration) {
    AnimWorld w;
    GameObject* piece = w.Make("Fade", R"({
      "name": "Piece", "active": false,
      "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "EffectMaterialColor", "settings": {"_colorFrom": [1, 0, 0, 1], "_colorTo": [0, 0, 1, 1],
                                                     "_duration": 1}}
      ]})");
    ASSERT_NE(piece, nullptr);
    auto* renderer = piece->GetComponent<MeshRenderer>();
    const auto shared = std::make_shared<Material>(Color::White());
    // The template is inactive so that both slots can be filled before SetActive(true), after
    // which the component is expected to hold two materials. The same shared material in both
    // slots must still give each slot a colour of its own.
    renderer->SetSharedMaterials({shared, shared});
    piece->SetActive(true);
    auto* fade = piece->GetComponent<EffectMaterialColor>();
    ASSERT_EQ(fade->materials().size(), 2u);
    EXPECT_EQ(renderer->materialAt(1)->color, Color(1, 0, 0, 1));

    fade->StartEffect();
    // Half of the 1 s duration: red has gone from 1 to 0.5 and blue from 0 to 0.5.
    w.Tick(32);
    for (int i = 0; i < 2; ++i) {
        const Color c = renderer->materialAt(i)->color;
        EXPECT_NEAR(c.r, 0.5f, 1e-4f);
        EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    }
    // Makes 72 frames in all, 8 past the end, so the end colour has to be held and not overshot or
    // reset.
    w.Tick(40);
    EXPECT_EQ(renderer->materialAt(0)->color, Color(0, 0, 1, 1)) << "held at the end";
    EXPECT_EQ(shared->color, Color::White()) << "the shared material is left alone";
    fade->StopEffect();
    fade->SetColor(Color(0, 1, 0, 1));
    // A fade that was still running would overwrite the green set just before.
    w.Tick(2);
    EXPECT_EQ(renderer->materialAt(1)->color, Color(0, 1, 0, 1));
}

TEST(AnimTranslateTest, MovesToTheDestinationAtItsSpeedAndStopsThere) {
    AnimWorld w;
    GameObject& piece = w.world.CreateObject("Piece");
    auto& move = piece.AddComponent<AnimTranslate>();
    // The result is the travel time: 2 units in 2 s means 1 unit a second, hence x = 1 after 64
    // frames. The angles (0, 90, 0) turn forward onto +X.
    EXPECT_FLOAT_EQ(move.StartTranslation(vec3(2, 0, 0), true, vec3(0, 90, 0)), 2.0f);
    w.Tick(64);
    EXPECT_NEAR(piece.transform().position().x, 1, 1e-4f);
    // Frame 134, 6 past the 128 needed. The position is compared exactly, so the move has to
    // finish on the destination itself and not merely near it.
    w.Tick(70);
    EXPECT_EQ(piece.transform().position(), vec3(2, 0, 0));
    EXPECT_FALSE(move.started());
    const vec3 forward = piece.transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    // An explicit duration.
    EXPECT_FLOAT_EQ(move.StartTranslation(vec3(0, 1, 0), 0.5f, false, vec3(0)), 0.5f);
    // Half of the 32 frames that 0.5 s takes; the 17 after that end one frame past it.
    w.Tick(16);
    EXPECT_TRUE(move.started());
    w.Tick(17);
    EXPECT_FALSE(move.started());
    EXPECT_EQ(piece.transform().position(), vec3(0, 1, 0));
    // Already there: no time at all, done in the next frame.
    EXPECT_FLOAT_EQ(move.StartTranslation(vec3(0, 1, 0)), 0.0f);
    // Even a move of zero length stays started until a frame has run.
    w.Tick(1);
    EXPECT_FALSE(move.started());
}

TEST(TurnToLookAtTest, TurnsAtTwoRadiansASecondUntilItFacesTheTarget) {
    AnimWorld w;
    GameObject& piece = w.world.CreateObject("Piece");
    GameObject& target = w.world.CreateObject("Target");
    target.transform().SetPosition(vec3(5, 0, 0));  // a quarter turn away
    auto& turner = piece.AddComponent<UtilTransformSourceCode>();
    turner.TurnToLookAtTarget(&target.transform());
    w.Tick(32);  // half a second: one radian
    // The angle between the present forward and +Z, the direction an unturned object faces. The
    // whole quarter turn is about 1.57 radians, or some 50 frames at this speed, so the turn is
    // still running here and over after 96.
    const float turned = std::acos(glm::dot(piece.transform().forward(), vec3(0, 0, 1)));
    EXPECT_NEAR(turned, 1.0f, 0.05f);
    EXPECT_TRUE(turner.isTurning());
    w.Tick(64);
    EXPECT_FALSE(turner.isTurning());
    // Rounding can push the dot product of two unit vectors slightly above 1, where acos gives NaN
    // and the comparison would fail; min() caps it.
    EXPECT_LT(std::acos(std::min(1.0f, glm::dot(piece.transform().forward(), vec3(1, 0, 0)))),
              glm::radians(1.0f));
    // A target that goes away ends the turn quietly.
    target.transform().SetPosition(vec3(0, 0, -5));
    turner.TurnToLookAtTarget(&target.transform());
    // Facing (0, 0, -5) from +X is another quarter turn of about 50 frames, so being done after 3
    // shows that the lost target ended it.
    w.world.Destroy(target);
    w.Tick(3);
    EXPECT_FALSE(turner.isTurning());
}

}  // namespace
}  // namespace wb::test
