/*
 * Animates three kinds of pooled text: one slides up, one grows from half size, and one does both
 * over a point of the scene. Each keeps its resting transform, lets _bShowing refuse a second
 * start, and gives itself back to the pool when its run ends. Callers set the text first and then
 * call ShowEffect. The ObjectReturned hooks kill a running tween and write the resting transform
 * back, so the next use starts from the same state.
 */
#include "game/ui/pf_text_effects.h"

#include <utility>

#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/frame/my_helper.h"
#include "game/ui/pool_access.h"

namespace wb {

// ---- job description ----------------------------------------------------------

void PfUIEffect3DTextJobDescriptor::OnCreate() {
    _placement.Capture(gameObject());
    // A string given before creation is kept; only an empty one is filled from the text component.
    if (Text* t = _text.get(); t && _textString.empty()) _textString = t->text();
}

// The text's place is taken once it has been laid out: the root is created
// before its children take their anchored places.
void PfUIEffect3DTextJobDescriptor::_RememberPlace() {
    // Read once only: after a show the text stands at the raised place, and a second reading would
    // make each rise start higher.
    if (_placeTaken) return;
    if (Text* t = _text.get()) {
        _originalLocalPosition = t->transform().localPosition();
        _placeTaken = true;
    }
}

void PfUIEffect3DTextJobDescriptor::SetText(std::string text) {
    _textString = std::move(text);
    if (Text* t = _text.get()) t->SetText(_textString);
    if (Text* front = _textFront.get()) front->SetText(_textString);
}

float PfUIEffect3DTextJobDescriptor::ShowEffect() {
    if (_bShowing) return 0;
    Text* t = _text.get();
    if (!t) {
        // With no text there is no tween or timer to end the show, so the object goes back here.
        ReturnToGamePool(PrefabKind::PfUIEffect3DTextJobDescriptor, *this);
        return 0;
    }
    _RememberPlace();
    _bShowing = true;
    Transform& moving = t->transform();
    moving.SetLocalPosition(_originalLocalPosition);
    // A tenth of the screen, in the units of the text's parent.
    float rise = UiScreenSize(world()).y * 0.1f;
    // Dividing by the parent's world scale turns the screen distance into local units. On a screen
    // 1920 high the rise is 192, which under a parent scaled by 2 becomes 96. A zero scale is left
    // out of the division.
    if (const Transform* parent = moving.parent(); parent && parent->lossyScale().y != 0)
        rise /= parent->lossyScale().y;
    const vec3 target = _originalLocalPosition + vec3(0, rise, 0);
    // Both endings below test this Ref before using it, so an empty one makes them do nothing.
    Ref<PfUIEffect3DTextJobDescriptor> self(this);
    if (auto* tweens = world().GetService<TweenSystem>()) {
        // An older tween on this transform would fight the new one over the position.
        tweens->Kill(moving);
        tweens->DoLocalMove(moving, target, _duration).SetEase(Ease::OutBack).OnComplete([self] {
            if (self) self->_OnShown();
        });
    } else {
        // Without the tween service the text jumps to its end place and stays for the same time,
        // so the returned duration still holds.
        moving.SetLocalPosition(target);
        Invoke(_duration, [self] {
            if (self) self->_OnShown();
        });
    }
    return _duration;
}

void PfUIEffect3DTextJobDescriptor::_OnShown() {
    _bShowing = false;
    ReturnToGamePool(PrefabKind::PfUIEffect3DTextJobDescriptor, *this);
}

void PfUIEffect3DTextJobDescriptor::ObjectPopuped() {
    _placement.Restore(gameObject());
    _Reset();
}

void PfUIEffect3DTextJobDescriptor::_Reset() {
    _bShowing = false;
    // If nothing was shown yet, the present place is recorded now; otherwise the write below would
    // move the text to the zero default.
    _RememberPlace();
    if (Text* t = _text.get()) {
        // The tween is killed before the position is written, or its next step would move the text
        // away again.
        if (auto* tweens = world().GetService<TweenSystem>()) tweens->Kill(t->transform());
        t->transform().SetLocalPosition(_originalLocalPosition);
    }
}

// ---- screen text ---------------------------------------------------------------

void PfUIEffect3DText::OnCreate() {
    _placement.Capture(gameObject());
    if (Text* t = _text.get()) _originalScale = t->transform().localScale();
}

void PfUIEffect3DText::SetText(std::string text) {
    if (Text* t = _text.get()) t->SetText(std::move(text));
}

void PfUIEffect3DText::SetTextColor(const Color& color) {
    if (Text* t = _text.get()) t->SetColor(color);
}

void PfUIEffect3DText::ShowEffect() {
    if (_bShowing) return;
    Text* t = _text.get();
    if (!t) return;
    _bShowing = true;
    Transform& scaled = t->transform();
    // OutBack carries the scale a little past full size before it settles: an original scale of 2
    // starts at 1, passes 2 and comes back to it.
    scaled.SetLocalScale(_originalScale * 0.5f);
    Ref<PfUIEffect3DText> self(this);
    // One ending serves the tween and the timer, so both paths clear the flag and give the object
    // back alike.
    auto done = [self] {
        if (!self) return;
        self->_bShowing = false;
        ReturnToGamePool(PrefabKind::PfUIEffect3DText, *self.get());
    };
    if (auto* tweens = world().GetService<TweenSystem>()) {
        tweens->Kill(scaled);
        tweens->DoScale(scaled, _originalScale, _duration).SetEase(Ease::OutBack).OnComplete(done);
    } else {
        scaled.SetLocalScale(_originalScale);
        Invoke(_duration, done);
    }
}

void PfUIEffect3DText::ObjectPopuped() {
    _placement.Restore(gameObject());
    _Reset();
}

void PfUIEffect3DText::_Reset() {
    _bShowing = false;
    if (Text* t = _text.get()) {
        if (auto* tweens = world().GetService<TweenSystem>()) tweens->Kill(t->transform());
        t->transform().SetLocalScale(_originalScale);
    }
}

// ---- caption in the scene ----------------------------------------------------------

void PfEffect3DText::OnCreate() {
    if (TextMesh3D* t = _text3D.get()) {
        _originalTextPosition = t->transform().localPosition();
        _originalTextScale = t->transform().localScale();
    }
}

void PfEffect3DText::SetText(std::string text) {
    if (TextMesh3D* t = _text3D.get()) t->text = std::move(text);
}

void PfEffect3DText::SetTextColor(const Color& color) {
    if (TextMesh3D* t = _text3D.get()) t->color = color;
}

void PfEffect3DText::ShowEffect(const vec3& posInWorld) {
    if (_bShowing) return;
    TextMesh3D* t = _text3D.get();
    Camera* camera = MyHelper::GetCamera(world());
    auto* tweens = world().GetService<TweenSystem>();
    // There is no timed fallback here: a missing tween service ends the show at once, just as a
    // missing text or camera does.
    if (!t || !camera || !tweens) {
        _GiveBack();
        return;
    }
    _MainCamera = camera;
    _bShowing = true;
    // The point is projected once, and every step projects it back through the camera's current
    // view. The caption therefore keeps its place on screen while the camera moves.
    const vec3 screen = camera->WorldToScreenPoint(posInWorld);
    Ref<TextMesh3D> text(t);
    Ref<Camera> view(camera);
    const vec3 fullScale = _originalTextScale;
    // The offset and the scale share k: at k = 0.5 the caption is 64 pixels above its start and
    // half its full size.
    auto apply = [text, view, screen, fullScale](float k) {
        TextMesh3D* caption = text.get();
        const Camera* cam = view.get();
        if (!caption || !cam) return;
        caption->transform().SetPosition(cam->ScreenToWorldPoint(screen + vec3(0, 128.0f * k, 0)));
        caption->transform().SetLocalScale(fullScale * k);
    };
    // The start state is applied at once, so the caption doesn't wait at its old place and size
    // for the tween's first step.
    apply(0);
    Ref<PfEffect3DText> self(this);
    // This tween is tied to the component, not to the text's transform, so the kill here and the
    // one in _Cleanup must name the component.
    tweens->Kill(*this);
    tweens->Start(Ref<Object>(this), _duration, apply).OnComplete([self] {
        if (self) self->_GiveBack();
    });
}

void PfEffect3DText::_GiveBack() {
    _bShowing = false;
    ReturnToGamePool(PrefabKind::PfEffect3DText, *this);
}

void PfEffect3DText::_Cleanup() {
    _bShowing = false;
    if (auto* tweens = world().GetService<TweenSystem>()) tweens->Kill(*this);
    if (TextMesh3D* t = _text3D.get()) {
        // The show moved the text itself in world space, away from its root, so its local place
        // has to be written back.
        t->transform().SetLocalPosition(_originalTextPosition);
        t->transform().SetLocalScale(_originalTextScale);
    }
}

}  // namespace wb
