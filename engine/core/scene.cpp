/*
 * Defines the destructor here, where GameObject is complete, as unique_ptr deletion requires.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace wb {

Scene::~Scene() = default;

}  // namespace wb
