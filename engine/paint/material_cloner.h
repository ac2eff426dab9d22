#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace wb {

class Material;

// Gives the renderer on its object its own copy of one material slot, so
// painting one object leaves every other user of the material alone. The
// shared material comes back when the cloner is removed.
class MaterialCloner final : public Component {
    WB_COMPONENT(MaterialCloner)

    void Fields(FieldVisitor& v) override {
        v("_materialIndex", _materialIndex);
        v("_activateOnCreate", _activateOnCreate);
    }

    // False without a renderer or a material in the slot.
    bool Activate();
    bool IsActivated() const { return _activated; }
    void SetActivateOnCreate(bool value) { _activateOnCreate = value; }
    void SetMaterialIndex(std::int32_t index) { _materialIndex = index; }
    std::int32_t MaterialIndex() const { return _materialIndex; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::int32_t _materialIndex = 0;
    bool _activateOnCreate = true;
    bool _activated = false;
    std::shared_ptr<Material> _shared;
};

}  // namespace wb
