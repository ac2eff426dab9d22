#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/path/path_component.h"

namespace wb {

// Places its own object on a path, looking along it: at either end, or
// moving from start to end over a time.
class PathHandler final : public Component {
    WB_COMPONENT(PathHandler)

    void Fields(FieldVisitor& v) override {
        v("_pathObject", _pathObject);
        v("_durationMoving", _durationMoving);
    }

    void MoveToStartPosition() { _PlaceAt(0); }
    void MoveToEndPosition() { _PlaceAt(1); }
    // From the start to the end over `duration` seconds.
    void StartMoving(float duration);
    bool IsMoving() const { return _moving; }

protected:
    void OnUpdate() override;

private:
    void _PlaceAt(float t);

    Ref<PathComponent> _pathObject;
    bool _moving = false;
    float _durationMoving = 0;
    float _timeElapsed = 0;
};

}  // namespace wb
