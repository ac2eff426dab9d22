/*
 * Gives tests a world with a physics service that advances when a test calls Tick, and fills a
 * component's fields from JSON through the component's own Fields method. Materials named in the
 * JSON come from a map that the fixture shares with its tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/json_field_reader.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"

namespace wb::testing {

// A headless world with physics, ticked at the fixed test step.
class GeometrySceneTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    // Sets the world's fixed step to the frame length that Tick passes, 1/64 s, which a float
    // holds exactly.
    GeometrySceneTest() { world.time().fixedDeltaTime = kStep; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }

    // Reads template settings into a component, materials by name from `materials`.
    void ApplySettings(Component& component, const nlohmann::json& settings) {
        ContentErrors errors;
        std::vector<PendingReference> references;
        const JsonFieldReader::AssetSource assets = [this](std::type_index type, const std::string& path) {
            std::shared_ptr<void> none;
            // Only materials are served; a request for another asset type gets null.
            if (type != typeid(Material)) return none;
            auto& slot = materials[path];
            // The first request for a path creates the material; later ones share it.
            if (!slot) slot = std::make_shared<Material>(Color::White(), path);
            return std::static_pointer_cast<void>(slot);
        };
        JsonFieldReader reader(settings, "", "test", errors, references, assets);
        component.Fields(reader);
        reader.Finish();
        // ASSERT leaves only this function, so the calling test still runs on.
        ASSERT_TRUE(errors.empty()) << errors.front().message;
    }

    World world;
    // Must stay below world, since members are initialised in order of declaration.
    PhysicsWorld& physics = world.AddService<PhysicsWorld>(world);
    std::map<std::string, std::shared_ptr<Material>> materials;
};

}  // namespace wb::testing
