#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

// Scales its object to a size given as factors of the scale it was created with.
class UtilScaleToMeter final : public Component {
    WB_COMPONENT(UtilScaleToMeter)

    void Fields(FieldVisitor& v) override { v("_size", _size); }

    const vec3& Size() const { return _size; }
    // Stores the size and applies it at once.
    void SetSize(const vec3& size);
    const vec3& originalLocalScale() const { return _originalLocalScale; }

protected:
    void OnCreate() override;
    void OnStart() override { _Apply(); }

private:
    void _Apply();

    vec3 _originalLocalScale{1.0f};
    vec3 _size{1.0f};
};

}  // namespace wb
