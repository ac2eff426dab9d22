#pragma once

#include <span>

#include "game/geometry/shatter_geometry.h"

namespace wb {

class GameObject;

// What a component implements to hear of a split of its own object. The
// split asks every component of the object, and those that are not
// listeners are passed over, so the messages stay on the object that is
// cut instead of going through the game-wide messenger.
class ShatterSplitListener {
public:
    virtual ~ShatterSplitListener() = default;

    // Before the split, with the world planes (when the tool sends it).
    virtual void PreSplit(std::span<const ShatterPlane> planes) {}
    // After the split, with the pieces; the first is this object (when the tool sends it).
    virtual void PostSplit(std::span<GameObject* const> pieces) {}
};

}  // namespace wb
