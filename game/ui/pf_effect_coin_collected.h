#pragma once

#include "engine/core/component.h"
#include "game/frame/object_pool.h"

namespace wb {

// A coin that shows for a second where its caller put it.
class PfEffectCoinCollected final : public Component, public IObjectPool {
    WB_COMPONENT(PfEffectCoinCollected)

    void ShowEffect();

    void ObjectPopuped() override {}
    void ObjectReturned() override {}
    bool IsObjectUsing() override { return false; }
};

}  // namespace wb
