#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace wb {

// A loose part of an install job. It fits every free place with its id; its
// collider (on its own object, beside a kinematic rigid body) is what the
// finger picks it up by. Without either it is not initialised and cannot be
// picked up.
class PfInstallingObjectByDrag final : public Component {
    WB_COMPONENT(PfInstallingObjectByDrag)

    void Fields(FieldVisitor& v) override {
        v("_id", _id);
        v("_indicator", _indicator);
    }

    // Records the present position as the one the part returns to.
    void ResetOriginalPosition() { _posOriginal = transform().position(); }
    // Glides back to the return position; returns the glide time.
    float MoveToOriginal() { return MoveTo(_posOriginal); }
    // Glides to posInWorld (0.3 s, out-sine), then wobbles; returns 0.3.
    float MoveTo(const vec3& posInWorld);
    // A fading scale shake; returns its 0.3 s.
    float BeginEffectScaleUpDown();
    // The collider on or off.
    void EnableInstalling(bool bEnable);
    void ShowIndicator(bool bShow);
    // Re-parents the part under `box` and lets physics move it.
    void DropIntoBox(Transform* box);

    const std::string& ID() const { return _id; }
    bool IsInstalled() const { return _isInstalled; }
    void SetInstalled(bool installed) { _isInstalled = installed; }
    bool IsInitialised() const { return _collider && _rigid; }
    GameObject* Indicator() const { return _indicator.get(); }
    bool IsIndicatorShown() const;
    const vec3& OriginalPosition() const { return _posOriginal; }
    const vec3& OriginalScale() const { return _originalScale; }
    Collider* PartCollider() const { return _collider.get(); }

protected:
    void OnCreate() override;

private:
    std::string _id = "0";
    Ref<GameObject> _indicator;
    Ref<Rigidbody> _rigid;
    bool _isInstalled = false;
    vec3 _posOriginal{0.0f};
    vec3 _originalScale{1.0f};
    Ref<Collider> _collider;
    bool _show = false;
    float _fadeoutRemained = 0;
};

}  // namespace wb
