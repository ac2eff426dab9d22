#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace wb {

// One nail of a hammer job. Each counted hit drives it 1 / needed of the way
// from where it stood before the first hit to its finish marker; the needed
// hit finishes it: it takes the shared finished-job material and tells its
// job. Hits after that change nothing.
class PfNail final : public Component {
    WB_COMPONENT(PfNail)

    void Fields(FieldVisitor& v) override {
        v("_neededHammerHitCount", _neededHammerHitCount, FieldRange::Count());
        v("_nailFinishPosition", _nailFinishPosition);
        v("_nailRenderer", _nailRenderer);
    }

    // Told after every counted hit: (nail, the hit finished it).
    std::function<void(PfNail*, bool)> OnHammerHit;

    // Records the present position as the start and the marker's as the finish.
    void PrepareNail();
    // One blow of the hammer; true when it finished the nail.
    bool ApplyHammerHit();
    // The tween that flies the nail into its hole; a hit ends it, so the
    // blow's position is the one that stays.
    void SetFlyInTween(Tween flyIn) { _flyIn = flyIn; }

    // The unit vector from the nail towards its marker (zero when the two meet
    // or there is no marker).
    vec3 NailDirection() const;

    std::int32_t NeededHammerHitCount() const { return _neededHammerHitCount; }
    std::int32_t CurrentHammerHitCount() const { return _currentHammerHitCount; }
    bool IsFinished() const { return _currentHammerHitCount >= _neededHammerHitCount; }
    const vec3& OriginalPosition() const { return _originalPosition; }
    const vec3& FinishPosition() const { return _finishPosition; }
    MeshRenderer* NailRenderer() const { return _nailRenderer.get(); }

protected:
    void OnCreate() override;

private:
    void _UpdateNailPosition();

    std::int32_t _neededHammerHitCount = 5;
    Ref<SpriteRenderer> _nailFinishPosition;
    Ref<MeshRenderer> _nailRenderer;
    vec3 _originalPosition{0.0f};
    vec3 _finishPosition{0.0f};
    std::int32_t _currentHammerHitCount = 0;
    Tween _flyIn;
};

}  // namespace wb
