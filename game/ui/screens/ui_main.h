#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

// The panel shown when the play scene opens: the player's coins and a play
// button ("_OnButtonPlay").
class UIMain final : public Component, public UiHandlers {
    WB_COMPONENT(UIMain)

    void Fields(FieldVisitor& v) override { v("_txtCoin", _txtCoin); }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    void _OnButtonPlay();

protected:
    void OnEnable() override;

private:
    Ref<Text> _txtCoin;
    Ref<Component> _controller;
};

}  // namespace wb
