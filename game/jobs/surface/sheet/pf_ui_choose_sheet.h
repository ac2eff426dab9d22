#pragma once

#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/descriptor_sheet_type.h"
#include "game/frame/object_pool.h"

namespace wb {

class UIImageButton;

// The row of eight sheet materials shown while a sheet job runs (pooled).
// The current material's button is selected and disabled, so it cannot be
// picked again; picking another tells OnSheetChanged.
class PfUIChooseSheet final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIChooseSheet)

public:
    using SheetType = DescriptorElement::SheetType;

    void Fields(FieldVisitor& v) override;

    std::function<void(SheetType)> OnSheetChanged;

    // Shows `sheet` as the current one, without telling OnSheetChanged.
    void SetCurrentSelectedSheet(SheetType sheet);
    SheetType CurrentSheetType() const { return _currentSheetType; }
    // Sheet1 to Sheet8's button, or nullptr.
    UIImageButton* ButtonOf(SheetType sheet) const { return _SheetTypeTobuttton(sheet); }

    void ObjectPopuped() override {}
    void ObjectReturned() override {}
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void _OnButtonSheet(UIImageButton& btn);
    void _UpdateSheetTypeStatus();
    UIImageButton* _SheetTypeTobuttton(SheetType sheet) const;
    SheetType _ButtonToSheetType(const UIImageButton& btn) const;

    std::array<Ref<UIImageButton>, 8> _sheets;
    SheetType _currentSheetType = SheetType::Sheet1;
    // Set by SetCurrentSelectedSheet, so the first frame keeps the job's choice.
    bool _selectionGiven = false;
};

}  // namespace wb
