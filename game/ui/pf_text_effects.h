#pragma once

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/ui/text.h"
#include "game/frame/object_pool.h"
#include "game/ui/ui_placement.h"

namespace wb {

// The job's name rising over the screen while the camera moves to the job.
// An optional second text (a light face over a dark base) shows the same string.
class PfUIEffect3DTextJobDescriptor final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIEffect3DTextJobDescriptor)

    void Fields(FieldVisitor& v) override {
        v("_text", _text);
        v("_textFront", _textFront);
        v("_duration", _duration, FieldRange::Duration());
    }

    const std::string& text() const { return _textString; }
    void SetText(std::string text);

    // Rises a tenth of the screen height with an overshoot and goes back to
    // the pool; returns how long that takes, or 0 when it is already showing
    // (or has no text to show).
    float ShowEffect();
    bool isShowing() const { return _bShowing; }

    void ObjectPopuped() override;
    void ObjectReturned() override { _Reset(); }
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;

private:
    void _Reset();
    void _OnShown();
    void _RememberPlace();

    Ref<Text> _text;
    Ref<Text> _textFront;
    bool _bShowing = false;
    float _duration = 1.5f;
    std::string _textString;
    vec3 _originalLocalPosition{0, 0, 0};
    bool _placeTaken = false;
    TemplatePlacement _placement;
};

// A screen text that pops from half size to full and goes.
class PfUIEffect3DText final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIEffect3DText)

    void Fields(FieldVisitor& v) override {
        v("_text", _text);
        v("_duration", _duration, FieldRange::Duration());
    }

    std::string text() const { return _text ? _text->text() : std::string(); }
    void SetText(std::string text);
    Color textColor() const { return _text ? _text->color() : Color::White(); }
    void SetTextColor(const Color& color);

    // Ignored while showing or without a text.
    void ShowEffect();
    bool isShowing() const { return _bShowing; }

    void ObjectPopuped() override;
    void ObjectReturned() override { _Reset(); }
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;

private:
    void _Reset();

    Ref<Text> _text;
    bool _bShowing = false;
    float _duration = 1;
    vec3 _originalScale{1, 1, 1};
    TemplatePlacement _placement;
};

// A caption in the scene that rises 128 pixels on screen from a world point
// while growing from nothing, then goes back to the pool.
class PfEffect3DText final : public Component, public IObjectPool {
    WB_COMPONENT(PfEffect3DText)

    void Fields(FieldVisitor& v) override {
        v("_text3D", _text3D);
        v("_duration", _duration, FieldRange::Duration());
    }

    std::string text() const { return _text3D ? _text3D->text : std::string(); }
    void SetText(std::string text);
    Color textColor() const { return _text3D ? _text3D->color : Color::White(); }
    void SetTextColor(const Color& color);

    // Ignored while showing; without a text or a camera it goes back at once.
    void ShowEffect(const vec3& posInWorld);
    bool isShowing() const { return _bShowing; }
    // Kills the rise and puts the text back (the pool's take-back hook).
    void _Cleanup();

    void ObjectPopuped() override {}
    void ObjectReturned() override { _Cleanup(); }
    bool IsObjectUsing() override { return false; }

protected:
    void OnCreate() override;

private:
    void _GiveBack();

    Ref<TextMesh3D> _text3D;
    bool _bShowing = false;
    float _duration = 1;
    Ref<Camera> _MainCamera;
    vec3 _originalTextPosition{0, 0, 0};
    vec3 _originalTextScale{1, 1, 1};
};

}  // namespace wb
