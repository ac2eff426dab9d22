#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flow/lobby/controller_npc_car.h"
#include "tests/game/lobby/lobby_fixture.h"

namespace wb::test {
namespace {

// Lane 1 runs 10 units along +x at z = 0, lane 2 runs 20 units along -x at
// z = 4; every car drives at 10 units a second, so a trip takes 1 s on lane
// 1 and 2 s on lane 2; a lane wants a car every 0.35 s.
class TrafficTest : public LobbyTest {
protected:
    ControllerNPCCar& MakeTraffic(int cars, bool allLaneEnds = true) {
        std::string list, children;
        for (int i = 0; i < cars; ++i) {
            const std::string name = "Car" + std::to_string(i);
            list += std::string(i ? ", " : "") + R"({"object": ")" + name + R"("})";
            children +=
                R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(-20 - 3 * i) + ", 0, -5]}";
        }
        const std::string line2To = allLaneEnds ? R"(, "_posLine2To": {"object": "Line2To"})" : "";
        env.Write("Prefabs/Test/Traffic", R"({"name": "Traffic", "components": [{"type": "ControllerNPCCar",
            "settings": {"_posLine1From": {"object": "Line1From"}, "_posLine1To": {"object": "Line1To"},
                "_posLine2From": {"object": "Line2From"})" +
                                              line2To + R"(, "_npcCars": [)" + list + R"(],
                "_periodRange": [0.35, 0.35], "_speedRange": [10, 10]}}],
            "children": [{"name": "Line1From", "position": [-5, 0, 0]}, {"name": "Line1To", "position": [5, 0, 0]},
                {"name": "Line2From", "position": [10, 0, 4]}, {"name": "Line2To", "position": [-10, 0, 4]})" +
                                              children + "]}");
        GameObject* root = env.library.Instantiate("Prefabs/Test/Traffic");
        EXPECT_NE(root, nullptr);
        traffic = root;
        return *root->GetComponent<ControllerNPCCar>();
    }
    GameObject& Car(int i) const { return *traffic->FindChild("Car" + std::to_string(i)); }

    GameObject* traffic = nullptr;
};

TEST_F(TrafficTest, ThreeCarsOnTwoLanesShareOnePool) {
    ControllerNPCCar& npc = MakeTraffic(3);
    const std::vector<GameObject*> order = npc.npcPool();
    ASSERT_EQ(order.size(), 3u);
    GameObject* first = order[0];   // lane 1, back after 1 s
    GameObject* second = order[1];  // lane 2, back after 2 s
    GameObject* third = order[2];   // whichever lane's turn comes first

    env.Tick();
    EXPECT_TRUE(npc.IsOnRoad(*first));
    EXPECT_TRUE(npc.IsOnRoad(*second));
    EXPECT_FALSE(npc.IsOnRoad(*third));
    EXPECT_NEAR(first->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(second->transform().localEulerAngles().y, 270, 1e-3);

    env.RunUntil(0.6);
    EXPECT_EQ(npc.onRoadCount(), 3u);
    EXPECT_TRUE(npc.npcPool().empty());
    const float thirdYaw = third->transform().localEulerAngles().y;
    EXPECT_TRUE(std::abs(thirdYaw - 90) < 1e-3f || std::abs(thirdYaw - 270) < 1e-3f) << thirdYaw;
    // Half-way along its lane, at the lane's line.
    const vec3 p = first->transform().position();
    EXPECT_GT(p.x, -5.0f);
    EXPECT_LT(p.x, 5.0f);
    EXPECT_NEAR(p.z, 0, 1e-4);

    // Both lanes' turns have come with no car left; the first car back is
    // the next to leave, at the next lane step.
    double returned = -1, relaunched = -1;
    bool othersStayed = true;
    while (env.Now() < 1.6 && relaunched < 0) {
        env.Tick();
        if (returned < 0 && !npc.IsOnRoad(*first)) {
            returned = env.Now();
            EXPECT_NEAR(first->transform().position().x, 5, 1e-4);
        }
        if (returned >= 0 && npc.IsOnRoad(*first)) relaunched = env.Now();
        if (!npc.IsOnRoad(*second) || !npc.IsOnRoad(*third)) othersStayed = false;
    }
    // 10 units at 10 units a second.
    ASSERT_GE(returned, 1.0 - 1e-6);
    ASSERT_LE(returned, 1.0 + 2 * JobWorld::kStep);
    ASSERT_GT(relaunched, 0);
    EXPECT_LE(relaunched - returned, ControllerNPCCar::kLaneStep + JobWorld::kStep * 1.5);
    EXPECT_TRUE(othersStayed);
    EXPECT_EQ(npc.onRoadCount(), 3u);

    // The rest come back in turn and go out again; nothing is lost.
    env.RunUntil(8);
    const std::size_t idle = npc.npcPool().size();
    EXPECT_EQ(idle + npc.onRoadCount(), 3u);
}

struct IdleCase {
    const char* name;
    int cars;
    bool allLaneEnds;
};

class TrafficIdleTest : public TrafficTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(TrafficIdleTest, NoCarMoves) {
    const IdleCase& c = GetParam();
    ControllerNPCCar& npc = MakeTraffic(c.cars, c.allLaneEnds);
    std::vector<vec3> start;
    for (int i = 0; i < c.cars; ++i) start.push_back(Car(i).transform().position());
    env.RunUntil(3);
    EXPECT_TRUE(npc.npcPool().empty());
    EXPECT_EQ(npc.onRoadCount(), 0u);
    for (int i = 0; i < c.cars; ++i) EXPECT_LT(Distance(Car(i).transform().position(), start[i]), 1e-6f) << i;
}

INSTANTIATE_TEST_SUITE_P(Traffic, TrafficIdleTest,
                         ::testing::Values(IdleCase{"NoCars", 0, true}, IdleCase{"OneCar", 1, true},
                                           IdleCase{"TwoCars", 2, true}, IdleCase{"LaneEndUnset", 4, false}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TrafficTest, DestroyedCarsDropOutOfTheTraffic) {
    ControllerNPCCar& npc = MakeTraffic(4);
    const std::vector<GameObject*> order = npc.npcPool();
    env.Tick();
    // One on the road and one waiting go.
    env.world.Destroy(*order[0]);
    env.world.Destroy(*order[3]);
    env.RunUntil(6);
    EXPECT_EQ(npc.npcPool().size() + npc.onRoadCount(), 2u);
}

}  // namespace
}  // namespace wb::test
