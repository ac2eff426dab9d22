#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace wb {

void Button::Press() {
    if (!IsInteractable()) return;
    // A bound handler may hide the button; the click was complete, so the
    // listeners still hear it.
    Ref<Button> self(this);
    InvokeUiCalls(_onClick, std::nullopt, world().log(), "Button \"" + gameObject().name() + "\"");
    if (self) onClick.Invoke();
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("_onClick", _onClick);
}

}  // namespace wb
