/*
 * Builds a headless world for lobby tests by writing levels and prefabs as JSON and instantiating
 * them. A test normally calls WriteLevels, StartHost and MakeLobby in that order and then moves
 * time on through env. MakeLobby sets lobbyObject, which Part and Queue read, so neither may be
 * called before it. LobbyParts and HostParts switch single pieces of the JSON off, so a test can
 * run with something absent. GameState and RandomGenerator are shared by the whole process, so the
 * fixture resets the first and seeds the second for each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/archive/random_generator.h"
#include "game/flow/flow_components.h"
#include "game/flow/level_map.h"
#include "game/flow/lobby/controller_customer.h"
#include "game/flow/lobby/controller_lobby.h"
#include "game/flow/lobby/lobby_components.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {

// What a test lobby leaves out.
struct LobbyParts {
    bool customerController = true;
    bool cart = true;
    bool orderDialog = true;
    bool settingPanel = true;
    bool tapText = true;
};

// What the test host carries besides the Managers.
struct HostParts {
    bool level = true;
    bool pool = true;
};

// A headless world with the lobby's components, test levels whose broken
// furniture is (or is not) furniture, a manager host and a small lobby: the
// counter spot at z = 2 and queue slots at z = 0, -1, -2, all at x = 0.
class LobbyTest : public ::testing::Test {
protected:
    static constexpr float kCounterZ = 2.0f;
    static constexpr int kSlots = 3;

    LobbyTest() {
        // The prefabs below name their components by type string, so the types must be registered
        // before anything is instantiated.
        RegisterLobbyComponents(env.world.components());
        RegisterFlowComponents(env.world.components());
        // A fixed seed makes the random picks the same on every run.
        RandomGenerator::Instance().Seed(20240611);
        GameState::CustomerUsePrevious = false;
        GameState::CustomerCurrent = 0;
        // A tap on the lobby loads "play"; this one-object scene gives it something to open, and
        // PlayOpened looks for its name.
        env.Write("Scenes/play", R"({"objects": [{"name": "PlayScene"}]})");
    }
    ~LobbyTest() override {
        // Statics outlive the test, so a kept customer would otherwise leak into whatever runs
        // next in the process.
        GameState::CustomerUsePrevious = false;
        GameState::CustomerCurrent = 0;
    }

    static vec3 SlotPosition(int i) { return vec3(0, 0, -static_cast<float>(i)); }
    static vec3 CounterSpot() { return vec3(0, 0, kCounterZ); }

    // Every level template: a level map whose broken piece, scaled 2, is
    // furniture unless told otherwise.
    void WriteLevels(bool brokenIsFurniture = true) {
        // With false both the reference and the component go: _brokenFurniture is null and the
        // piece carries no PfFurnitureBase.
        const std::string broken = brokenIsFurniture ? R"({"object": "Broken"})" : "null";
        const std::string components = brokenIsFurniture ? R"([{"type": "PfFurnitureBase"}])" : "[]";
        // The same text goes under all three numbers, so the result does not depend on which level
        // is picked. The piece's scale 2 times the resize 0.5 gives a final scale of 1, which the
        // order test checks.
        for (int i = 1; i <= 3; ++i)
            env.Write("Levels/Level" + std::to_string(i), R"({"name": "Level", "components": [
                {"type": "LevelMap", "settings": {"_brokenFurniture": )" +
                                                              broken + R"(,
                    "_brokenFurnitureLocalPosition": [0, 0.1, 0], "_brokenFurnitureLocalEulerAngle": [0, 25, 0],
                    "_brokenFurnitureResize": 0.5, "_successEffectFurniture": {"object": "Finished"}}}],
                "children": [
                    {"name": "Broken", "position": [3, 0, 3], "scale": 2, "components": )" +
                                                              components + R"(,
                     "children": [{"name": "Leg"}]},
                    {"name": "Finished"}]})");
    }

    // ArchiveManager is in every host, so the level entry can end in a comma and the pool entry
    // begin with one, and the list stays valid JSON in all four combinations.
    Managers& StartHost(HostParts parts = {}) {
        std::string services;
        if (parts.level) services += R"({"type": "LevelManager"}, )";
        services += R"({"type": "ArchiveManager"})";
        if (parts.pool) services += R"(, {"type": "ObjectPoolManager"})";
        env.Write("Prefabs/Test/LobbyHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}}, )" +
                                                services + R"(], "children": [{"name": "PrefabRoot"}]})");
        GameObject* host = env.library.Instantiate("Prefabs/Test/LobbyHost");
        EXPECT_NE(host, nullptr);
        Managers* managers = host ? host->GetComponent<Managers>() : nullptr;
        // Start-up takes several frames; the limit of 10 keeps a host that never finishes from
        // hanging the test.
        for (int i = 0; managers && !managers->startupFinished() && i < 10; ++i) env.Tick();
        return *managers;
    }

    // Leaving out the cart, the order dialog or the tap text drops only the reference to it; the
    // child object is still written, so Part("Cart") works in those cases. The setting panel loses
    // both its reference and its object.
    ControllerLobby& MakeLobby(LobbyParts parts = {}) {
        std::string slots, slotRefs;
        for (int i = 0; i < kSlots; ++i) {
            const std::string name = "Slot" + std::to_string(i);
            // Each slot ends in a comma because the Cart child follows; the references close an
            // array, so there the comma comes before every entry but the first. Slot 2 lands at z
            // = -2.
            slots += R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(-i) + "]},";
            slotRefs += std::string(i ? ", " : "") + R"({"object": ")" + name + R"("})";
        }
        std::string customer;
        if (parts.customerController) {
            customer = R"(, {"type": "ControllerCustomer", "settings": {)";
            if (parts.orderDialog) customer += R"("_orderDialog": {"object": "Bubble"}, )";
            if (parts.cart) customer += R"("_cart": {"object": "Cart"}, )";
            customer +=
                R"("_customerFrontPosition": {"object": "Front"}, "_customerPosition": [)" + slotRefs + "]}}";
        }
        std::string lobby = R"({"type": "ControllerLobby", "settings": {)";
        if (parts.settingPanel) lobby += R"("_uiSetting": {"object": "Setting"})";
        // The comma belongs between the two settings, so it is written only when both are there.
        if (parts.settingPanel && parts.tapText) lobby += ", ";
        if (parts.tapText) lobby += R"("_textTapToPlay": {"object": "TapText"})";
        lobby += "}}";
        // A panel nobody hides would stop the game (time scale 0) when shown.
        const char* setting = R"(, {"name": "Setting", "components": [{"type": "PfUISetting"}]})";
        env.Write("Prefabs/Test/Lobby", R"({"name": "Lobby", "components": [)" + lobby + customer + R"(],
            "children": [
                {"name": "Front", "position": [0, 0, 2]}, )" +
                                            slots + R"(
                {"name": "Cart", "position": [5, 0, 5], "components": [
                    {"type": "PfCart", "settings": {"_furnitureParent": {"object": "Cart/Bed"}}}],
                 "children": [{"name": "Bed", "position": [0, 0.4, 0.6]}]},
                {"name": "Bubble", "components": [{"type": "OrderDialog"}]},
                {"name": "TapText"})" + std::string(parts.settingPanel ? setting : "") +
                                            "]}");
        GameObject* root = env.library.Instantiate("Prefabs/Test/Lobby");
        EXPECT_NE(root, nullptr);
        lobbyObject = root;
        return *root->GetComponent<ControllerLobby>();
    }

    // Takes a path from the lobby's root, such as "Cart/Bed", and finds inactive children too, as
    // the hidden TapText needs.
    GameObject& Part(std::string_view path) const {
        GameObject* part = lobbyObject->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Copies the slots' current pointers in slot order; the list is empty without a customer
    // controller and does not follow later changes to the queue.
    std::vector<PfPeopleCustomer*> Queue() const {
        std::vector<PfPeopleCustomer*> out;
        if (auto* customer = lobbyObject->GetComponent<ControllerCustomer>())
            for (const auto& c : customer->customers()) out.push_back(c.get());
        return out;
    }
    // A press and a release in the middle of the screen, one frame each.
    void Tap() {
        const vec2 middle = JobWorld::kScreen * 0.5f;
        env.pointer.PushPress(middle);
        env.pointer.PushRelease(middle);
        // Both events are queued before the first tick, so three ticks cover the press frame, the
        // release frame and one more.
        env.Tick(3);
    }
    bool PlayOpened() { return env.world.activeScene().name() == "play"; }

    JobWorld env;
    GameObject* lobbyObject = nullptr;
};

inline float Distance(const vec3& a, const vec3& b) {
    return glm::length(a - b);
}

}  // namespace wb::test
