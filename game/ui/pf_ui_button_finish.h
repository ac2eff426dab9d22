#pragma once

#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/frame/object_pool.h"
#include "game/ui/ui_placement.h"

namespace wb {

// The finish button of jobs that end on the player's word. Disabled, its
// images turn grey; enabled, they get back the colours they were made with.
class PfUIButtonFinish final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIButtonFinish)

    void Fields(FieldVisitor& v) override {
        v("_button", _button);
        v("_imageToChangeColorForDisable", _imageToChangeColorForDisable);
        v("_disableColor", _disableColor);
    }

    // The button's interactable and enabled flags, and the images' colours.
    // (Hides Component::SetEnabled on purpose: this is the widget's switch.)
    void SetEnabled(bool bEnable);
    // False without a button, else whether it can be pressed.
    bool GetEnabled() const;

    // Called on each click of the button.
    std::function<void()> OnButtonClicked;

    void ObjectPopuped() override;
    void ObjectReturned() override { OnButtonClicked = nullptr; }
    bool IsObjectUsing() override { return false; }

    Button* button() const { return _button.get(); }

protected:
    void OnCreate() override;

private:
    void _OnButtonClicked();

    Ref<Button> _button;
    std::vector<Ref<Image>> _imageToChangeColorForDisable;
    std::vector<Color> _originalColor;
    Color _disableColor{0.5f, 0.5f, 0.5f, 1};
    TemplatePlacement _placement;
};

}  // namespace wb
