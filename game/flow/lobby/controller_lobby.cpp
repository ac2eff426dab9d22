#include "game/flow/lobby/controller_lobby.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/archive/level_manager.h"
#include "game/flow/level_map.h"
#include "game/frame/managers.h"
#include "game/frame/my_helper.h"
#include "game/frame/scene_management.h"
#include "game/frame/tag_name.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/services/ad_manager.h"

namespace wb {

void ControllerLobby::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("OnButtonPlay", [this] { OnButtonPlay(); });
    v("OnButtonSettingExit", [this] { OnButtonSettingExit(); });
}

void ControllerLobby::OnCreate() {
    PfUISetting* panel = _uiSetting.get();
    if (!panel) return;
    const Ref<ControllerLobby> self(this);
    panel->OnSettingExit = [self] {
        if (self) self->OnButtonSettingExit();
    };
    panel->gameObject().SetActive(false);
    GameObject* text = _textTapToPlay.get();
    if (!text) return;
    text->SetActive(false);
    _customer = Ref<ControllerCustomer>(gameObject().GetComponent<ControllerCustomer>());
}

void ControllerLobby::OnStart() {
    _ShowBanner();
    StartSequence(_CoroutineOrder(kOrderDelay));
}

void ControllerLobby::_ShowBanner() {
    Managers* host = Managers::Instance();
    if (ADManager* ad = host ? host->AD<ADManager>() : nullptr) ad->ShowBanner(true);
}

Sequence ControllerLobby::_CoroutineOrder(float delay) {
    if (delay > 0) co_await WaitSeconds{delay};

    Managers* host = Managers::Instance();
    LevelManager* levels = host ? host->Level() : nullptr;
    LevelMap* level = levels ? levels->LoadCurrentLevelAndInstall(&gameObject()) : nullptr;
    if (!level) co_return;

    // The level is only looked at: its broken furniture is copied out and
    // the rest goes at the end of the frame, before any of it starts.
    GameObject* copy = nullptr;
    if (PfFurnitureBase* broken = level->BrokenFurniture()) {
        copy = &world().Instantiate(broken->gameObject(), nullptr);
        copy->SetActive(true);
    }
    const vec3 position = level->BrokenFurnitureLocalPosition();
    const vec3 eulerAngle = level->BrokenFurnitureLocalEulerAngle();
    const float resize = level->BrokenFurnitureResize();
    world().Destroy(level->gameObject());
    if (!copy) co_return;

    PfFurnitureBase* furniture = copy->GetComponent<PfFurnitureBase>();
    ControllerCustomer* customer = _customer.get();
    PfCart* cart = customer ? customer->Cart() : nullptr;
    if (!furniture || !cart) {
        // Nothing to carry it: it would stand wherever the level put it.
        world().Destroy(*copy);
        if (!furniture) co_return;
    } else {
        cart->PlaceFurnitureToRepair(furniture, position, eulerAngle,
                                     copy->transform().localScale() * resize);
    }

    // The queue's sequence watches its own controller; this one is stopped
    // with the lobby.
    if (customer) co_await customer->CoroutineNextCustomer(kNextCustomerDelay);

    if (GameObject* text = _textTapToPlay.get()) text->SetActive(true);
    _acceptTouch = true;
}

void ControllerLobby::OnUpdate() {
    if (!_acceptTouch) return;
    const Pointer* pointer = world().GetService<Pointer>();
    if (!pointer) return;
    if (pointer->pressedThisFrame()) {
        // A press on the interface (a full-screen ad's close button, a
        // panel) is not a tap on the street.
        if (MyHelper::PointOverGui(pointer->position(), TagName::TagIgnorePointOnGUI)) return;
        _touched = true;
    } else if (pointer->releasedThisFrame() && _touched) {
        _touched = false;
        SceneManagement::OpenScene(SceneManagement::SceneType::Play, world());
    }
}

void ControllerLobby::OnButtonPlay() {
    SceneManagement::OpenScene(SceneManagement::SceneType::Play, world());
}

void ControllerLobby::OnButtonSettingExit() {
    if (PfUISetting* panel = _uiSetting.get()) panel->gameObject().SetActive(false);
}

}  // namespace wb
