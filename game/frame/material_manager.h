#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "game/frame/descriptor_sheet_type.h"
#include "game/frame/game_manager.h"

namespace wb {

// Materials several jobs share, set in the host's template.
class MaterialManager final : public Component, public IGameManager {
    WB_COMPONENT(MaterialManager)

    void Fields(FieldVisitor& v) override {
        v("materialOverlay", materialOverlay);
        v("materialHalfTransparent", materialHalfTransparent);
        v("materialFinishedJobCommon", materialFinishedJobCommon);
        v("materialSheet1", materialSheet1);
        v("materialSheet2", materialSheet2);
        v("materialSheet3", materialSheet3);
        v("materialSheet4", materialSheet4);
        v("materialSheet5", materialSheet5);
        v("materialSheet6", materialSheet6);
        v("materialSheet7", materialSheet7);
        v("materialSheet8", materialSheet8);
    }

    ManagerStatus status() const override { return _status; }
    void SetStatus(ManagerStatus status) { _status = status; }
    // Missing materials are left empty; users skip what is not there.
    void Initialize() override { _status = ManagerStatus::Started; }

    // materialSheet1 to materialSheet8 for Sheet1 to Sheet8; nullptr otherwise.
    std::shared_ptr<Material> MaterialOf(DescriptorElement::SheetType type) const;

    // Overlay added to paintable parts.
    std::shared_ptr<Material> materialOverlay;
    // Ghost look of interactable parts.
    std::shared_ptr<Material> materialHalfTransparent;
    // A nail that is fully driven.
    std::shared_ptr<Material> materialFinishedJobCommon;
    std::shared_ptr<Material> materialSheet1;
    std::shared_ptr<Material> materialSheet2;
    std::shared_ptr<Material> materialSheet3;
    std::shared_ptr<Material> materialSheet4;
    std::shared_ptr<Material> materialSheet5;
    std::shared_ptr<Material> materialSheet6;
    std::shared_ptr<Material> materialSheet7;
    std::shared_ptr<Material> materialSheet8;

private:
    ManagerStatus _status = ManagerStatus::Shutdown;
};

}  // namespace wb
