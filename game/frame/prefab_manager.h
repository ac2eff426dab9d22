/*
 * Holds one sprite reference that is listed in Fields, and reports a status that starts as
 * Shutdown and becomes Started as soon as Initialize runs, with no loading step in between.
 */
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "game/frame/game_manager.h"

namespace wb {

// One shared image, set in the host's template.
class PrefabManager final : public Component, public IGameManager {
    WB_COMPONENT(PrefabManager)

    void Fields(FieldVisitor& v) override { v("spriteGift", spriteGift); }

    ManagerStatus status() const override { return _status; }
    void SetStatus(ManagerStatus status) { _status = status; }
    void Initialize() override { _status = ManagerStatus::Started; }

    std::shared_ptr<Sprite> spriteGift;

private:
    ManagerStatus _status = ManagerStatus::Shutdown;
};

}  // namespace wb
