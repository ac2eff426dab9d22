#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

// The gift result: the gift's coins, an optional title, and OK
// ("_OnButtonOK") on to the next level, once per showing.
class UICollectGiftResult final : public Component, public UiHandlers {
    WB_COMPONENT(UICollectGiftResult)

    void Fields(FieldVisitor& v) override {
        v("_txtGiftCoin", _txtGiftCoin);
        v("_objTitle", _objTitle);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    std::int32_t GiftCoin() const { return _giftCoin; }
    // Also refreshes the text.
    void SetGiftCoin(std::int32_t coins);
    // The title shows while set; hiding the screen clears it.
    bool ShowTitle() const { return _showTitle; }
    void SetShowTitle(bool show);

    void _OnButtonOK();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void _Refresh();

    Ref<Text> _txtGiftCoin;
    Ref<GameObject> _objTitle;
    Ref<Component> _controller;
    std::int32_t _giftCoin = 0;
    bool _showTitle = false;
    bool _bLeaving = false;
};

}  // namespace wb
