#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

class Camera;
class LevelMap;

// The heads-up display while a level is played: level and coin texts and
// the retry, settings and skip buttons ("_OnButtonRetry", "_OnButtonSetting",
// "_OnButtonSkip"), which act only while Playing is the current mode.
class UIPlaying final : public Component, public UiHandlers {
    WB_COMPONENT(UIPlaying)

    void Fields(FieldVisitor& v) override {
        v("_textLevel", _textLevel);
        v("_textCoin", _textCoin);
        v("_objSkipButton", _objSkipButton);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    std::int32_t levelNumber() const { return _levelNumber; }
    // Also refreshes the level text.
    void SetLevelNumber(std::int32_t levelNumber);

    // Called at the start of a level; the display needs nothing from it.
    void SetLevellInformation(LevelMap* level) {}
    void Cleanup() {}

    void _OnButtonRetry();
    void _OnButtonSetting();
    void _OnButtonSkip();

    vec3 skipButtonOriginalPosition() const { return _skipButtonOriginalPosition; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _IsCurrentModePlaying() const;
    Camera* _GetMainCamera();

    Ref<Text> _textLevel;
    Ref<Text> _textCoin;
    Ref<GameObject> _objSkipButton;
    Ref<Component> _controller;
    Ref<Camera> _cameraMain;
    std::int32_t _levelNumber = 1;
    vec3 _skipButtonOriginalPosition{0, 0, 0};
};

}  // namespace wb
