/*
 * Fills the caller's registry with one Add call per component type; no component is created or
 * started here. The advertising and audio services are not among them, since the manager host
 * looks those two up by type name.
 */
#include "game/frame/frame_components.h"

#include "engine/core/component_registry.h"
#include "game/archive/archive_manager.h"
#include "game/archive/level_manager.h"
#include "game/frame/animation_curve_manager.h"
#include "game/frame/managers.h"
#include "game/frame/material_manager.h"
#include "game/frame/object_pool_manager.h"
#include "game/frame/prefab_manager.h"
#include "game/frame/util_collision_delegator.h"
#include "game/frame/util_collision_detector.h"
#include "game/frame/util_scale_to_meter.h"
#include "game/frame/util_sprite_button.h"

namespace wb {

void RegisterFrameComponents(ComponentRegistry& registry) {
    // The order of these calls does not set the start order of the services, which
    // Managers::_Initialize fixes with its own list.
    registry.Add<Managers>();
    registry.Add<LevelManager>();
    registry.Add<ArchiveManager>();
    registry.Add<MaterialManager>();
    registry.Add<PrefabManager>();
    registry.Add<AnimationCurveManager>();
    registry.Add<ObjectPoolManager>();
    registry.Add<UtilCollisionDelegator>();
    registry.Add<UtilCollisionDetector>();
    registry.Add<UtilScaleToMeter>();
    registry.Add<UtilSpriteButton>();
}

}  // namespace wb
