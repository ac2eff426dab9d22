#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace wb {

// The traffic behind the lobby: two lanes take cars from one shared pool of
// idle cars, each after a random pause, and drive them from one lane end to
// the other at a random speed; a car that arrives goes back to the end of the
// pool. With fewer than three cars, or a lane end unset, nothing drives.
class ControllerNPCCar final : public Component {
    WB_COMPONENT(ControllerNPCCar)

    static constexpr float kLaneStep = 0.1f;
    static constexpr std::int32_t kMinimumCars = 3;
    static constexpr std::int32_t kShuffleCount = 5;

    void Fields(FieldVisitor& v) override {
        v("_posLine1From", _posLine1From);
        v("_posLine1To", _posLine1To);
        v("_posLine2From", _posLine2From);
        v("_posLine2To", _posLine2To);
        v("_npcCars", _npcCars);
        v("_periodRange", _periodRange, FieldRange::Duration());
        v("_speedRange", _speedRange);
    }

    // ---- state ----
    // Idle cars, the next to leave first.
    std::vector<GameObject*> npcPool() const;
    bool IsOnRoad(const GameObject& car) const { return _pendingNPC.count(&car) > 0; }
    std::size_t onRoadCount() const { return _pendingNPC.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct Lane {
        vec3 from{0.0f};
        vec3 to{0.0f};
        vec3 eulerAngle{0.0f};
    };

    bool _LaneEndsSet() const;
    Sequence _CoroutineLane(Lane lane);
    Sequence _CoroutineDrive(Ref<GameObject> car, Lane lane);
    // The first live car of the pool, taken out; nullptr when none is left.
    GameObject* _TakeFromPool();

    Ref<Transform> _posLine1From;
    Ref<Transform> _posLine1To;
    Ref<Transform> _posLine2From;
    Ref<Transform> _posLine2To;
    std::vector<Ref<GameObject>> _npcCars;
    vec2 _periodRange{1, 3};
    vec2 _speedRange{1, 2};
    std::deque<Ref<GameObject>> _npcPool;
    // Keyed by identity only; the handle tells whether the car still exists.
    std::map<const GameObject*, Ref<GameObject>> _pendingNPC;
};

}  // namespace wb
