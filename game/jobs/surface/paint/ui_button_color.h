#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace wb {

// One colour swatch of the paint job's bar: an image in its colour and a
// marker shown while it is the chosen one.
class UIButtonColor final : public Component, public UiHandlers {
    WB_COMPONENT(UIButtonColor)

    void Fields(FieldVisitor& v) override {
        v("_imgColor", _imgColor);
        v("_imgSelected", _imgSelected);
        v("_color", _color);
        v("_isSelected", _isSelected);
        v("_colorFill", _colorFill);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override {
        v("_OnButtonColor", [this] { _OnButtonColor(); });
    }

    std::function<void(UIButtonColor*)> OnButtonClicked;

    const Color& ButtonColor() const { return _color; }
    // Stores the colour and tints the image.
    void SetButtonColor(const Color& color);
    bool IsSelected() const { return _isSelected; }
    // Stores the flag and shows or hides the marker.
    void SetIsSelected(bool selected);
    float ColorFill() const { return _colorFill; }
    void SetColorFill(float fill);

    Image* ImgColor() const { return _imgColor.get(); }
    Image* ImgSelected() const { return _imgSelected.get(); }

protected:
    void OnStart() override;

private:
    void _OnButtonColor() {
        if (OnButtonClicked) OnButtonClicked(this);
    }

    Ref<Image> _imgColor;
    Ref<Image> _imgSelected;
    Color _color = Color::White();
    bool _isSelected = false;
    float _colorFill = 0;
};

}  // namespace wb
