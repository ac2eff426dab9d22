#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/frame/object_pool.h"
#include "game/ui/ui_placement.h"

namespace wb {

// The guide circle that marks where the finger meets the work piece: it
// follows a screen point, smoothly unless told to jump, and turns see-through
// while the finger is on the piece.
class PfUITargetCircle final : public Component, public IObjectPool {
    WB_COMPONENT(PfUITargetCircle)

    void Fields(FieldVisitor& v) override {
        v("_imgCircle", _imgCircle);
        v("circleColorOpaque", circleColorOpaque);
        v("circleColorTransparent", circleColorTransparent);
        v("_dampen", _dampen);
    }

    Image* ImageCircle() const { return _imgCircle.get(); }

    // The main camera's screen point of the world point becomes the circle's
    // goal; without smoothing the circle goes there at once. Nothing happens
    // without a camera.
    void SetCirclePosition(const vec3& posInWorld, bool moveSmooth);
    void SetCircleImageTransparent(bool bTransparent);

    void ObjectPopuped() override;
    void ObjectReturned() override {}
    bool IsObjectUsing() override { return false; }

    const vec3& circlePositionInScreen() const { return _circlePositionInScreen; }

    Color circleColorOpaque{1, 1, 1, 1};
    Color circleColorTransparent{1, 1, 1, 0.3f};

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Image> _imgCircle;
    vec3 _circlePositionInScreen{0, 0, 0};
    float _dampen = 10;
    TemplatePlacement _placement;
};

}  // namespace wb
