#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace wb {

// The state choice of an animation controller: the Animator's blends follow
// parameters from 0 to 1, so one value that names a state ("isWalking": 1.5
// to 5.5 an idle variant, 11 the walk) is turned here into one switch
// parameter per band, 1 while the value lies in [min, max) and 0 otherwise.
// Runs before the Animator's late pass, so a new value shows the same frame.
class AnimatorParameterBands final : public Component {
    WB_COMPONENT(AnimatorParameterBands)

    struct Band {
        std::string parameter;
        float min = 0;
        float max = 0;
        void Fields(FieldVisitor& v) {
            v("parameter", parameter);
            v("min", min);
            v("max", max);
        }
    };

    void Fields(FieldVisitor& v) override {
        v("_animator", _animator);
        v("_source", _source);
        v("_bands", _bands);
    }

    const std::string& source() const { return _source; }
    const std::vector<Band>& bands() const { return _bands; }
    // Sets every band's switch from the source value now.
    void Apply();

protected:
    void OnCreate() override;
    void OnUpdate() override { Apply(); }

private:
    Ref<Animator> _animator;
    std::string _source;
    std::vector<Band> _bands;
};

}  // namespace wb
