#pragma once

namespace wb {

class ControllerUI;

// What the play screens ask of the play-scene controller. The controller
// component implements it; screens hold the controller weakly and skip the
// call when it is gone.
class ScreenController {
public:
    virtual void OnButtonPlay() = 0;
    virtual void OnButtonRetry() = 0;
    virtual void OnButtonSkip() = 0;
    virtual void OnButtonNextLevel() = 0;
    virtual void OnButtonMainMenu() = 0;
    virtual void OnButtonSettingFromPlay() = 0;
    // The screen switcher on the controller's object; nullptr without one.
    virtual ControllerUI* UI() const = 0;

protected:
    ~ScreenController() = default;
};

}  // namespace wb
