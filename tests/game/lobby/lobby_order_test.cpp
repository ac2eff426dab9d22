/*
 * Runs the small lobby of LobbyTest through its timed order: customers fill the slots, the level's
 * broken piece moves into the cart, queue and cart move up to the counter, and the tap text starts
 * to accept touches. The main test stops the clock between those steps and checks the state at
 * each stop. The others vary one condition, such as an overlay, a retry, an absent part or
 * service, or a controller destroyed on the way, and check how far the order still gets. Times
 * given to RunUntil are points on the world's clock, not durations, so they must rise within a
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/lobby/pf_cart.h"
#include "game/flow/lobby/util_instantiate.h"
#include "tests/game/lobby/lobby_fixture.h"

namespace wb::test {
namespace {

using PeopleType = DescriptorElement::PeopleType;

// Times along the order: the level comes at 0.5 s, the queue starts moving
// 0.5 s later, moves for 1 s and the tap text shows 0.5 s after that.
constexpr double kBeforeMove = 0.9;
// The move runs from 1.0 s (0.5 + 0.5) to 2.0 s, so 1.5 is half-way and 2.2 is after it; the text
// is due at 2.5 s, between 2.4 and 2.7. The gaps leave room for a few frames either way.
constexpr double kMidMove = 1.5;
constexpr double kAfterMove = 2.2;
constexpr double kBeforeText = 2.4;
constexpr double kAfterText = 2.7;

TEST_F(LobbyTest, QueueMovesUpWithTheCartThenATapOpensPlay) {
    WriteLevels();
    StartHost();
    ControllerLobby& lobby = MakeLobby();
    EXPECT_FALSE(Part("TapText").activeSelf());
    EXPECT_FALSE(Part("Setting").activeSelf());

    // Late enough for the level to have come and gone, early enough that nobody has left a slot.
    env.RunUntil(kBeforeMove);
    const std::vector<PfPeopleCustomer*> queue = Queue();
    ASSERT_EQ(queue.size(), static_cast<std::size_t>(kSlots));
    for (int i = 0; i < kSlots; ++i) {
        ASSERT_NE(queue[i], nullptr);
        EXPECT_LT(Distance(queue[i]->transform().position(), SlotPosition(i)), 1e-4f) << i;
        // Facing the counter: forward is +z.
        EXPECT_GT(queue[i]->transform().TransformDirection(vec3(0, 0, 1)).z, 0.999f) << i;
        // people() is the customer's model; the customer object itself hangs directly under the
        // lobby.
        EXPECT_NE(queue[i]->people(), nullptr) << i;
        EXPECT_EQ(&queue[i]->gameObject().parent()->transform(), &lobbyObject->transform());
    }
    EXPECT_FALSE(Part("Bubble").activeSelf());

    // The broken piece is in the cart, the level is gone, the cart waits at slot 0.
    PfCart& cart = *Part("Cart").GetComponent<PfCart>();
    // ASSERT rather than EXPECT, as the next lines go through the pointer.
    ASSERT_NE(cart.furniture(), nullptr);
    GameObject& piece = cart.furniture()->gameObject();
    EXPECT_EQ(piece.parent(), &Part("Cart/Bed"));
    EXPECT_TRUE(piece.activeInHierarchy());
    // The piece takes the pose from the LevelMap settings, not its own place in the level at (3,
    // 0, 3). Its scale of 2 is multiplied by the resize 0.5, giving 1.
    EXPECT_LT(Distance(piece.transform().localPosition(), vec3(0, 0.1f, 0)), 1e-4f);
    EXPECT_LT(Distance(piece.transform().localEulerAngles(), vec3(0, 25, 0)), 1e-3f);
    EXPECT_LT(Distance(piece.transform().localScale(), vec3(1)), 1e-5f);
    EXPECT_TRUE(env.world.FindComponents<LevelMap>(true).empty());
    // The prefab puts the cart at (5, 0, 5), so standing at slot 0 shows that the order has moved
    // it.
    EXPECT_LT(Distance(cart.transform().position(), SlotPosition(0)), 1e-4f);

    env.RunUntil(kMidMove);
    PeopleAnimator* walking = queue[0]->AnimatePeople();
    ASSERT_NE(walking, nullptr);
    ASSERT_NE(walking->animator(), nullptr);
    EXPECT_FLOAT_EQ(walking->animator()->GetFloat("isWalking"), PeopleAnimator::VAL_WORKING);
    // The front customer goes from z = 0 to z = 2. Half-way through, the check only wants it
    // between 0.2 and 1.8, so it does not depend on the exact curve of the motion.
    EXPECT_GT(queue[0]->transform().position().z, 0.2f);
    EXPECT_LT(queue[0]->transform().position().z, kCounterZ - 0.2f);
    // A tap before the text is ignored.
    Tap();
    EXPECT_FALSE(PlayOpened());

    env.RunUntil(kAfterMove);
    EXPECT_LT(Distance(queue[0]->transform().position(), CounterSpot()), 1e-4f);
    // Each of the others moves up one slot: the customer from slot 2 goes from z = -2 to z = -1.
    for (int i = 1; i < kSlots; ++i)
        EXPECT_LT(Distance(queue[i]->transform().position(), SlotPosition(i - 1)), 1e-4f) << i;
    EXPECT_LT(Distance(cart.transform().position(), CounterSpot()), 1e-4f);
    for (PfPeopleCustomer* customer : queue) {
        const float value = customer->AnimatePeople()->animator()->GetFloat("isWalking");
        // Standing still has several possible values, so the animator's value is looked up in the
        // list instead of compared with one number.
        EXPECT_NE(std::find(PeopleAnimator::VAL_IDLE.begin(), PeopleAnimator::VAL_IDLE.end(), value),
                  PeopleAnimator::VAL_IDLE.end())
            << value;
    }

    env.RunUntil(kBeforeText);
    EXPECT_FALSE(Part("TapText").activeSelf());
    // The text and the touch flag are checked together on both sides of 2.5 s, since a visible
    // text that ignores taps, or the reverse, would be wrong.
    EXPECT_FALSE(lobby.acceptTouch());
    env.RunUntil(kAfterText);
    EXPECT_TRUE(Part("TapText").activeSelf());
    EXPECT_TRUE(lobby.acceptTouch());

    // A press alone does not leave; the release after it does.
    env.pointer.PushPress(vec2(100, 100));
    env.Tick(2);
    // The press is remembered across frames, and play opens only on the release.
    EXPECT_TRUE(lobby.touched());
    EXPECT_FALSE(PlayOpened());
    env.pointer.PushRelease(vec2(100, 100));
    env.Tick();
    EXPECT_TRUE(PlayOpened());
}

// The dark panel's anchors run from 0 to 1 on both axes, so it covers the middle of the screen
// where Tap presses. The second half hides it and taps again, which shows that the panel alone
// held the first tap back.
TEST_F(LobbyTest, ATapOnTheInterfaceIsNoTapOnTheStreet) {
    WriteLevels();
    StartHost();
    ControllerLobby& lobby = MakeLobby();
    env.RunUntil(kAfterText);
    ASSERT_TRUE(lobby.acceptTouch());
    // Over the street, as a full-screen ad's panel lies.
    env.Write("Prefabs/Test/Overlay", R"({"name": "Overlay", "layer": 5, "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "settings": {"_sortOrder": 50}}],
        "children": [{"name": "Panel", "layer": 5, "components": [
            {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1]}},
            {"type": "Image", "settings": {"_color": [0, 0, 0, 0.8]}}]}]})");
    GameObject* overlay = env.library.Instantiate("Prefabs/Test/Overlay");
    ASSERT_NE(overlay, nullptr);
    env.Tick();
    Tap();
    EXPECT_FALSE(lobby.touched());
    EXPECT_FALSE(PlayOpened());
    overlay->SetActive(false);
    env.Tick();
    Tap();
    EXPECT_TRUE(PlayOpened());
}

TEST_F(LobbyTest, RetryShowsTheKeptCustomerInEverySlot) {
    WriteLevels();
    StartHost();
    // Must be set before MakeLobby, since the queue is filled within the first frames of the
    // lobby's life.
    GameState::CustomerUsePrevious = true;
    GameState::CustomerCurrent = static_cast<std::int32_t>(PeopleType::TPFemaleC_17);
    MakeLobby();
    env.Tick(2);
    const std::vector<PfPeopleCustomer*> queue = Queue();
    ASSERT_EQ(queue.size(), static_cast<std::size_t>(kSlots));
    for (PfPeopleCustomer* customer : queue) {
        EXPECT_EQ(customer->peopleType(), PeopleType::TPFemaleC_17);
        ASSERT_NE(customer->people(), nullptr);
        EXPECT_EQ(customer->people()->name(), "TPFemaleC (17)");
    }
    // A retry reads the kept type and leaves it as it was, so a further retry shows the same
    // customer.
    EXPECT_EQ(GameState::CustomerCurrent, static_cast<std::int32_t>(PeopleType::TPFemaleC_17));
}

TEST_F(LobbyTest, AFreshVisitKeepsTheLastSlotsTypeForARetry) {
    WriteLevels();
    StartHost();
    MakeLobby();
    env.Tick(2);
    const std::vector<PfPeopleCustomer*> queue = Queue();
    ASSERT_EQ(queue.size(), static_cast<std::size_t>(kSlots));
    for (PfPeopleCustomer* customer : queue) {
        const auto type = static_cast<std::int32_t>(customer->peopleType());
        // The stored type is an index, valid from 0 up to but not including kPeopleCount.
        EXPECT_GE(type, 0);
        EXPECT_LT(type, DescriptorElement::kPeopleCount);
        ASSERT_NE(customer->people(), nullptr);
        EXPECT_EQ(customer->people()->name(), DescriptorElement::PeopleModelName(customer->peopleType()));
    }
    // Slots may differ in type, but only one number is kept: that of the last slot.
    EXPECT_EQ(GameState::CustomerCurrent, static_cast<std::int32_t>(queue.back()->peopleType()));
}

TEST_F(LobbyTest, BrokenPieceThatIsNoFurnitureStopsTheOrder) {
    WriteLevels(false);
    StartHost();
    ControllerLobby& lobby = MakeLobby();
    // At 3.2 s, well past the 2.5 s at which the text would have come, so its absence is no matter
    // of timing.
    env.RunUntil(kAfterText + 0.5);
    const std::vector<PfPeopleCustomer*> queue = Queue();
    ASSERT_EQ(queue.size(), static_cast<std::size_t>(kSlots));
    for (int i = 0; i < kSlots; ++i)
        EXPECT_LT(Distance(queue[i]->transform().position(), SlotPosition(i)), 1e-4f) << i;
    EXPECT_EQ(Part("Cart").GetComponent<PfCart>()->furniture(), nullptr);
    EXPECT_TRUE(env.world.FindComponents<LevelMap>(true).empty());
    EXPECT_FALSE(Part("TapText").activeSelf());
    EXPECT_FALSE(lobby.acceptTouch());
    Tap();
    EXPECT_FALSE(PlayOpened());
    // The play button does not depend on acceptTouch, so the player can still leave a lobby whose
    // order has stopped.
    lobby.OnButtonPlay();
    env.Tick();
    EXPECT_TRUE(PlayOpened());
}

TEST_F(LobbyTest, SettingExitHidesThePanel) {
    WriteLevels();
    StartHost();
    ControllerLobby& lobby = MakeLobby();
    env.Tick();
    GameObject& panel = Part("Setting");
    // Showing the panel stops game time; the exit has to hide it and also bring the time scale
    // back to 1.
    panel.SetActive(true);
    env.Tick();
    ASSERT_NE(lobby.uiSetting(), nullptr);
    lobby.uiSetting()->_OnButtonExit();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FLOAT_EQ(env.world.time().timeScale, 1.0f);
}

// Missing parts and services: the lobby goes on as far as it can and never
// fails.
struct MissingCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    LobbyParts lobby;
    HostParts host;
    bool walks;    // the front customer reaches the counter
    bool inCart;   // the broken piece ends in the cart
    bool tapText;  // the order runs to its end
};

class LobbyMissingTest : public LobbyTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LobbyMissingTest, GoesOnQuietly) {
    const MissingCase& c = GetParam();
    WriteLevels();
    StartHost(c.host);
    ControllerLobby& lobby = MakeLobby(c.lobby);
    env.RunUntil(kAfterText + 0.5);
    const std::vector<PfPeopleCustomer*> queue = Queue();
    // The empty check comes first because some cases have no queue, and queue[0] would then be out
    // of range.
    const bool walked = !queue.empty() && Distance(queue[0]->transform().position(), CounterSpot()) < 1e-4f;
    EXPECT_EQ(walked, c.walks);
    // If the lobby has no cart reference, furniture() is null, and the loop below then demands
    // that no furniture piece exists at all.
    PfCart* cart = Part("Cart").GetComponent<PfCart>();
    EXPECT_EQ(cart->furniture() != nullptr, c.inCart);
    EXPECT_EQ(lobby.acceptTouch(), c.tapText);
    // Without the reference the lobby cannot show the text, so acceptTouch alone tells whether the
    // order ended.
    if (c.lobby.tapText) {
        EXPECT_EQ(Part("TapText").activeSelf(), c.tapText);
    }
    // No stray copy of the broken piece is left outside the cart.
    for (PfFurnitureBase* piece : env.world.FindComponents<PfFurnitureBase>(true))
        EXPECT_EQ(piece, cart->furniture());
    lobby.OnButtonPlay();
    env.Tick();
    EXPECT_TRUE(PlayOpened());
}

// Takes a pointer to the member to switch off: Without(&LobbyParts::cart) gives a lobby with
// everything but the cart.
LobbyParts Without(bool LobbyParts::*part) {
    LobbyParts parts;
    parts.*part = false;
    return parts;
}

// The three flags are walks, inCart and tapText, in that order, and {} means that nothing is left
// out. Without the pool there are no customers to walk, yet the cart is still filled; without the
// level service the order stops before any of the three.
INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyMissingTest,
    ::testing::Values(
        MissingCase{"NoCustomerController", Without(&LobbyParts::customerController), {}, false, false, true},
        MissingCase{"NoCart", Without(&LobbyParts::cart), {}, true, false, true},
        MissingCase{"NoOrderDialog", Without(&LobbyParts::orderDialog), {}, true, true, true},
        // Without the panel or the text the lobby does not take its customer
        // controller; the queue stands, the rest of the order runs.
        MissingCase{"NoSettingPanel", Without(&LobbyParts::settingPanel), {}, false, false, true},
        MissingCase{"NoTapText", Without(&LobbyParts::tapText), {}, false, false, true},
        MissingCase{"NoLevelService", {}, {.level = false}, false, false, false},
        MissingCase{"NoPool", {}, {.pool = false}, false, true, true}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// With no Managers there is neither a queue nor an order, and the lobby must simply stay idle.
TEST_F(LobbyTest, NoHostAtAllLeavesTheLobbyStanding) {
    WriteLevels();
    ControllerLobby& lobby = MakeLobby();
    env.RunUntil(kAfterText);
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(lobby.acceptTouch());
}

TEST_F(LobbyTest, CustomerControllerDestroyedDuringTheWalk) {
    WriteLevels();
    StartHost();
    ControllerLobby& lobby = MakeLobby();
    env.RunUntil(kMidMove);
    ASSERT_NE(lobby.Customer(), nullptr);
    // Destroys the component only, not the lobby object. Customer() must then read null instead of
    // dangling, and the rest of the order must still reach the tap text.
    env.world.Destroy(*lobby.Customer());
    env.RunUntil(kAfterText + 0.5);
    EXPECT_EQ(lobby.Customer(), nullptr);
    EXPECT_TRUE(lobby.acceptTouch());
    Tap();
    EXPECT_TRUE(PlayOpened());
}

}  // namespace
}  // namespace wb::test
