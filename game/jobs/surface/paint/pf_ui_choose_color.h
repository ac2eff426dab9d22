#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/object_pool.h"
#include "game/jobs/surface/paint/ui_button_color.h"

namespace wb {

// The paint job's row of colour swatches, a pooled widget. Choosing a
// swatch (or filling the row) tells OnColorChanged.
class PfUIChooseColor final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIChooseColor)

    void Fields(FieldVisitor& v) override { v("_buttons", _buttons); }

    std::function<void(const Color&)> OnColorChanged;

    // Shows one swatch per colour and selects the first; a row with fewer
    // swatches than colours does nothing at all.
    void SetColorList(const std::vector<Color>& colors);
    void OnButtonClicked(UIButtonColor* button);
    // The chosen swatch's colour; the first palette colour when there is no
    // such swatch.
    Color CurrentColor() const;
    std::int32_t CurrentButton() const { return _currentButton; }
    const std::vector<Ref<UIButtonColor>>& Buttons() const { return _buttons; }

    void ObjectPopuped() override {}
    void ObjectReturned() override { _Cleanup(); }
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;

private:
    // Every swatch hidden, white, unselected and empty.
    void _Cleanup();

    std::vector<Ref<UIButtonColor>> _buttons;
    std::int32_t _currentButton = 0;
};

}  // namespace wb
