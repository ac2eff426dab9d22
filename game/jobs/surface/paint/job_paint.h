#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfObjectWoodturned;
class PfToolPaint;
class PfUIButtonFinish;
class PfUIChooseColor;

// Paint the work piece with a spray can in a colour chosen on a swatch bar.
// Nothing is measured: the job ends, with accuracy 1, when the player taps
// the finish button. What gets painted is every paintable the level set up,
// or (with _acceptPaintObjectFromPreviousJob) the piece an earlier job handed
// over under the receive id, made paintable here and spun while it is painted.
class JobPaint final : public JobBase {
    WB_COMPONENT(JobPaint)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineJobAwake() override;
    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    void ShowCallToActionTutorial(bool bStartUpCTA) override {
        JobBase::ShowCallToActionTutorial(bStartUpCTA);
    }

    bool AcceptPaintObjectFromPreviousJob() const { return _acceptPaintObjectFromPreviousJob; }
    float PaintObjectRotationSpeed() const { return _paintObjectRotationSpeed; }
    // The handed-over piece, while there is one.
    GameObject* PaintObject() const { return _paintObject.get(); }
    PfObjectWoodturned* Woodturned() const { return _woodturned.get(); }
    PfUIButtonFinish* ButtonFinish() const { return _buttonFinish.get(); }
    PfUIChooseColor* UIChooseColor() const { return _uiChooseColor.get(); }
    PfToolPaint* ToolPaint() const { return _toolPaint.get(); }

protected:
    void _MyAwake() override;

private:
    void _OnColorChanged(const Color& color);
    void _OnJobFinishButtonClicked();
    vec3 _ToolPosition() const;

    bool _acceptPaintObjectFromPreviousJob = false;
    float _paintObjectRotationSpeed = 270;
    Ref<PfObjectWoodturned> _woodturned;
    Ref<GameObject> _paintObject;
    Ref<PfUIButtonFinish> _buttonFinish;
    Ref<PfUIChooseColor> _uiChooseColor;
    Ref<PfToolPaint> _toolPaint;
};

}  // namespace wb
