/*
 * Two lane sequences run without end, and each car on the road has a drive sequence of its own.
 * They share the pool of idle cars and the map of cars under way. A lane takes a car from the
 * front of the pool, enters it in the map and starts its drive; the drive moves it frame by frame,
 * then removes it from the map and appends it to the pool. OnCreate has to fill the pool before
 * the lanes find anything to take.
 */
#include "game/flow/lobby/controller_npc_car.h"

#include <algorithm>
#include <limits>

#include "engine/core/world.h"
#include "game/archive/random_generator.h"
#include "game/archive/util_shuffler.h"

namespace wb {

bool ControllerNPCCar::_LaneEndsSet() const {
    return _posLine1From && _posLine1To && _posLine2From && _posLine2To;
}

void ControllerNPCCar::OnCreate() {
    const auto count = static_cast<std::int32_t>(_npcCars.size());
    // OnStart checks the lane ends but not the count: with two cars the lanes do run, yet find the
    // pool empty.
    if (!_LaneEndsSet() || count < kMinimumCars) return;
    for (std::int32_t index : UtilShuffler::GetShuffledListInt(0, count, kShuffleCount))
        if (const Ref<GameObject>& car = _npcCars[static_cast<std::size_t>(index)]) _npcPool.push_back(car);
}

void ControllerNPCCar::OnStart() {
    if (!_LaneEndsSet()) return;
    StartSequence(_CoroutineLane({_posLine1From->position(), _posLine1To->position(), vec3(0, 90, 0)}));
    StartSequence(_CoroutineLane({_posLine2From->position(), _posLine2To->position(), vec3(0, 270, 0)}));
}

std::vector<GameObject*> ControllerNPCCar::npcPool() const {
    std::vector<GameObject*> cars;
    for (const Ref<GameObject>& car : _npcPool)
        if (GameObject* c = car.get()) cars.push_back(c);
    return cars;
}

GameObject* ControllerNPCCar::_TakeFromPool() {
    while (!_npcPool.empty()) {
        GameObject* car = _npcPool.front().get();
        // Popped before the test, so a car destroyed while idle leaves the pool for good.
        _npcPool.pop_front();
        if (car) return car;
    }
    return nullptr;
}

Sequence ControllerNPCCar::_CoroutineLane(Lane lane) {
    float elapsed = 0;
    float waiting = 0;
    for (;;) {
        elapsed += kLaneStep;
        // A pause of 1.25 s ends at the 13th step, when elapsed reaches about 1.3. With an empty
        // pool neither value is reset, so the lane tries again at each step.
        if (elapsed > waiting) {
            if (GameObject* car = _TakeFromPool()) {
                _pendingNPC[car] = Ref<GameObject>(car);
                waiting = RandomGenerator::Instance().GetRange(_periodRange.x, _periodRange.y);
                elapsed = 0;
                StartSequence(_CoroutineDrive(Ref<GameObject>(car), lane));
            }
        }
        co_await WaitSeconds{kLaneStep};
    }
}

Sequence ControllerNPCCar::_CoroutineDrive(Ref<GameObject> car, Lane lane) {
    // Kept for the map alone: once the car is destroyed, the handle no longer gives the address
    // under which it was entered.
    const GameObject* key = car.get();
    const float speed = RandomGenerator::Instance().GetRange(_speedRange.x, _speedRange.y);
    const float length = glm::length(lane.to - lane.from);
    // A car without speed never arrives; one on a lane of no length arrives at once.
    const float duration = speed > 0 ? length / speed : std::numeric_limits<float>::infinity();
    car->transform().SetLocalEulerAngles(lane.eulerAngle);
    float elapsed = 0;
    for (;;) {
        co_await EndOfFrame{};
        GameObject* c = car.get();
        if (!c) {
            _pendingNPC.erase(key);
            co_return;
        }
        elapsed += world().time().deltaTime;
        // Over 20 units at speed 2 the duration is 10 s, so 2.5 s gives t = 0.25. An infinite
        // duration keeps t at 0, and the test for zero avoids dividing by it.
        const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
        c->transform().SetPosition(lane.from + (lane.to - lane.from) * t);
        if (t >= 1) break;
    }
    _pendingNPC.erase(key);
    _npcPool.push_back(car);
}

}  // namespace wb
