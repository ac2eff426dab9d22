/*
 * Adds the ad components to the registry it is given; the registry must be passed in by the
 * caller.
 */
#include "engine/ads/register_ads_components.h"

#include "engine/ads/ad_presenter.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/core/component_registry.h"

namespace wb {

void RegisterAdsComponents(ComponentRegistry& registry) {
    registry.Add<MainThreadDispatcher>();
    registry.Add<AdPresenter>();
}

}  // namespace wb
