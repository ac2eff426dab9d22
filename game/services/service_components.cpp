/*
 * Adds the ad manager and the analytics wrapper to the component registry it is given, without
 * creating either.
 */
#include "game/services/service_components.h"

#include "engine/core/component_registry.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics_wrapper.h"

namespace wb {

void RegisterServiceComponents(ComponentRegistry& registry) {
    registry.Add<ADManager>();
    registry.Add<AnalyticsWrapper>();
}

}  // namespace wb
