#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/object_pool.h"
#include "game/jobs/shaping/woodturning/woodturning_chisel_type.h"

namespace wb {

class UIImageButton;

// The four-button chisel choice on screen. The chosen chisel's button shows
// as selected and cannot be pressed again.
class PfUIWoodTurningChiselMenu final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIWoodTurningChiselMenu)

    using ChiselType = DescriptorElement::WoodturningChiselType;

    void Fields(FieldVisitor& v) override {
        v("_chisel1", _chisel1);
        v("_chisel2", _chisel2);
        v("_chisel3", _chisel3);
        v("_chisel4", _chisel4);
    }

    // Told the chisel the player picked.
    std::function<void(ChiselType)> OnChiselChanged;

    // Shows `chisel` as chosen without telling anyone.
    void SetCurrentSelectedChisel(ChiselType chisel);
    ChiselType CurrentChiselType() const { return _currentChiselType; }
    // The button of a chisel type, or nullptr.
    UIImageButton* ButtonOf(ChiselType chisel) const;

    void ObjectPopuped() override {}
    void ObjectReturned() override { OnChiselChanged = nullptr; }
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;

private:
    void _OnButtonChisel(UIImageButton& btn);
    void _UpdateButtons();

    Ref<UIImageButton> _chisel1;
    Ref<UIImageButton> _chisel2;
    Ref<UIImageButton> _chisel3;
    Ref<UIImageButton> _chisel4;
    ChiselType _currentChiselType = ChiselType::None;
};

}  // namespace wb
