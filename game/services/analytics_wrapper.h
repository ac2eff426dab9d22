#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace wb {

// The level events the game sends to the world's Analytics service: level
// started as game started, level completed and failed as game finished,
// each with the level as decimal text. The play scene holds one.
class AnalyticsWrapper final : public Component {
    WB_COMPONENT(AnalyticsWrapper)

    // The live one: the one found last, else the first in the loaded scenes
    // of the bound world; nullptr when there is none (events are skipped).
    static AnalyticsWrapper* Instance();

    void Initialize() {}
    void AddLogEventLevelStart(std::int32_t level, float value);
    void AddLogEventLevelComplete(std::int32_t level, float value);
    void AddLogEventLevelFail(std::int32_t level, float value);
    void AddLogEventADInterstitial() {}
    void AddLogEventADRewardVideo() {}

private:
    static inline Ref<AnalyticsWrapper> _instance;
};

}  // namespace wb
