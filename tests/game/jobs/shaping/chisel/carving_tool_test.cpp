// The carving tool a template may carry: it follows the finger in the x-y
// plane from where the press found it.

#include <gtest/gtest.h>

#include "engine/input/pointer_script.h"
#include "game/jobs/shaping/chisel/chisel_components.h"
#include "game/jobs/shaping/chisel/input_handler_carving_tool.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

TEST(CarvingTool, FollowsTheFingerFromWhereThePressFoundItAndKeepsItsDepth) {
    JobWorld env;
    RegisterChiselComponents(env.world.components());
    env.Write("Prefabs/Test/Carver", R"({"name": "Carver", "position": [1, 2, 3],
        "components": [{"type": "InputHandlerCarvingTool"}]})");
    auto* carver = env.library.Instantiate("Prefabs/Test/Carver")->GetComponent<InputHandlerCarvingTool>();
    ASSERT_NE(carver, nullptr);
    carver->SetEnabled(true);
    env.pointer.Play(PointerScript().PressAt(vec2(100, 100)).DragTo(vec2(600, 350), 5).Hold(2).Release());
    env.Tick(9);
    // 500 and 250 pixels at 0.002 a pixel.
    ExpectNear(carver->transform().position(), vec3(2, 2.5f, 3), 1e-4f);

    // A second touch starts from where the first left it.
    env.pointer.Play(PointerScript().PressAt(vec2(900, 900)).DragTo(vec2(800, 900), 2).Release());
    env.Tick(4);
    ExpectNear(carver->transform().position(), vec3(1.8f, 2.5f, 3), 1e-4f);
}

}  // namespace
}  // namespace wb::test
