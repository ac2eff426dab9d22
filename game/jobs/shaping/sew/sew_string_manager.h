#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/path/path_component.h"

namespace wb {

// A stitch mark along a seam; found by the string manager among its children.
class PfSewString final : public Component {
    WB_COMPONENT(PfSewString)
};

struct SewStringInfo {
    Ref<PfSewString> SewString;
    float timeAtPath = 0;
    vec3 originalPosition{0.0f};
    vec3 targetPosition{0.0f};
    vec3 originalScale{1.0f};
    vec3 targetScale{1.0f};
};

// The stitch marks of a seam: its direct children with a PfSewString, spread
// evenly along the path in child order and hidden until shown. A sewn mark
// shrinks to _scaleFactorFowSewing of its size, those just ahead of the
// sewing position (within _affectRange) shrink gradually.
class SewStringManager final : public Component {
    WB_COMPONENT(SewStringManager)

    void Fields(FieldVisitor& v) override {
        v("_pathSew", _pathSew);
        v("_scaleFactorFowSewing", _scaleFactorFowSewing);
        v("_affectRange", _affectRange);
    }

    // Pops every mark in, one after another.
    Sequence CoroutineShowSewString();
    void SetSewPosition(float pos);

    const std::map<int, SewStringInfo>& SewStrings() const { return _sew_strings; }
    PathComponent* PathSew() const { return _pathSew.get(); }

protected:
    void OnStart() override;

private:
    void _Initialize();

    Ref<PathComponent> _pathSew;
    float _scaleFactorFowSewing = 0.5f;
    std::map<int, SewStringInfo> _sew_strings;
    float _affectRange = 0.1f;
};

}  // namespace wb
