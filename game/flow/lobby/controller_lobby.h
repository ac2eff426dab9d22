#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_event.h"
#include "game/flow/lobby/controller_customer.h"
#include "game/ui/pf_ui_setting.h"

namespace wb {

// Runs the lobby: takes the broken furniture of the level that comes next
// into the cart, lets the queue move up, then waits for a tap (a press and a
// release anywhere) or the play button to open the play scene.
//
// Handlers for the interface: "OnButtonPlay", "OnButtonSettingExit".
class ControllerLobby final : public Component, public UiHandlers {
    WB_COMPONENT(ControllerLobby)

    static constexpr float kOrderDelay = 0.5f;
    static constexpr float kNextCustomerDelay = 0.5f;

    void Fields(FieldVisitor& v) override {
        v("_uiSetting", _uiSetting);
        v("_textTapToPlay", _textTapToPlay);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    // Opens the play scene.
    void OnButtonPlay();
    // Hides the settings panel (the panel's exit callback).
    void OnButtonSettingExit();

    ControllerCustomer* Customer() const { return _customer.get(); }
    bool acceptTouch() const { return _acceptTouch; }
    bool touched() const { return _touched; }
    GameObject* textTapToPlay() const { return _textTapToPlay.get(); }
    PfUISetting* uiSetting() const { return _uiSetting.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The level's broken furniture into the cart, the queue up by one, then
    // the tap text; stops early when there is nothing to bring.
    Sequence _CoroutineOrder(float delay);
    void _ShowBanner();

    Ref<PfUISetting> _uiSetting;
    Ref<GameObject> _textTapToPlay;
    Ref<ControllerCustomer> _customer;
    bool _acceptTouch = false;
    bool _touched = false;
};

}  // namespace wb
