#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

// A title and a message pushed over the current screen; OK ("_OnButtonOK")
// takes it off again.
class UIMessageBox final : public Component, public UiHandlers {
    WB_COMPONENT(UIMessageBox)

    void Fields(FieldVisitor& v) override {
        v("_txtTitle", _txtTitle);
        v("_txtMessage", _txtMessage);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    void SetTexts(std::string title, std::string message);
    const std::string& title() const { return _title; }
    const std::string& message() const { return _message; }

    void _OnButtonOK();

private:
    Ref<Text> _txtTitle;
    Ref<Text> _txtMessage;
    Ref<Component> _controller;
    std::string _title;
    std::string _message;
};

}  // namespace wb
