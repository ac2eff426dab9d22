#pragma once

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace wb {

// A click target. A click is a press and a release on the same button while
// it is active, enabled and interactable at the release; handlers bound in
// the template ("_onClick") run first, then the listeners of onClick.
class Button final : public Selectable {
    WB_COMPONENT(Button)

    UiEvent<> onClick;

    // Clicks from code, under the same conditions as a pointer click.
    void Press();

    void OnPointerClick(const UiPointerEvent&) override { Press(); }
    void Fields(FieldVisitor& v) override;

private:
    std::vector<UiCall> _onClick;
};

}  // namespace wb
