#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_types.h"

namespace wb {
class GameObject;
}

namespace wb::physics_detail {

class Simulation;
struct ColliderProxy;
struct ObjectInfo;

// Turns Bullet's contact manifolds after a step into enter, stay and exit
// calls on the touching colliders' listeners.
class ContactTracker {
public:
    void Process(Simulation& sim);
    std::size_t touchingPairs() const { return _touching.size(); }

private:
    struct PairKey {
        std::uint64_t low = 0, high = 0;
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    using Index = std::unordered_map<PairKey, std::size_t, PairKeyHash>;
    // A touching pair; side a is the collider with the lower id.
    struct PairState {
        PairKey key;
        bool trigger = false;
        bool heard = false;  // some side has a listener; only then are contacts kept
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
    };
    struct RawContact {
        vec3 point;
        vec3 normal;  // towards side a
        float separation;
    };
    struct Pair : PairState {
        std::vector<RawContact> contacts;
        vec3 impulse{0.0f};           // towards side a
        vec3 relativeVelocity{0.0f};  // of side b against side a, before the step
    };
    enum class Phase { Enter, Stay, Exit };
    // Whether an object has listeners, asked once per object and step.
    using ListenerCache = std::unordered_map<const GameObject*, bool>;

    static ColliderProxy* Resolve(const ObjectInfo& info, int childIndex);
    static bool Heard(const ColliderProxy& side, ListenerCache& cache);
    static void Gather(Simulation& sim, std::vector<Pair>& pairs, Index& index);
    static void Dispatch(const Pair& pair, Phase phase);
    static void DispatchSide(const Pair& pair, Phase phase, bool sideB);

    std::vector<PairState> _touching;  // after the last step
    Index _touchingIndex;
    std::vector<Pair> _spare;  // reused between steps
    Index _spareIndex;
};

}  // namespace wb::physics_detail
