#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace wb {

// A button that shows one image while interactable and another while not.
// Without both images it leaves its button alone.
class UtilSpriteButton final : public Component {
    WB_COMPONENT(UtilSpriteButton)

    void Fields(FieldVisitor& v) override {
        v("_imgEnabled", _imgEnabled);
        v("_imgDisabled", _imgDisabled);
    }

    // Sets the button's interactable flag and shows the matching image.
    void SetEnable(bool bEnable);
    Button* button() const { return _button.get(); }

protected:
    void OnCreate() override;
    void OnStart() override { _Refresh(); }

private:
    void _Refresh();

    Ref<Image> _imgEnabled;
    Ref<Image> _imgDisabled;
    Ref<Button> _button;
};

}  // namespace wb
