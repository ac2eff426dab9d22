#pragma once

namespace wb {

class ComponentRegistry;

// MainThreadDispatcher and the ad presentation, so templates can name them.
void RegisterAdsComponents(ComponentRegistry& registry);

}  // namespace wb
