#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace wb {

// A run-time deformation that the furniture carrying it sets up before its
// first frame. The deformation runtimes of the surface jobs implement it; it
// lives here so the furniture needs nothing from them.
class FurnitureDeformation {
public:
    virtual ~FurnitureDeformation() = default;
    // Adds the deformation's modifier to its mesh; a second call adds nothing.
    virtual void AddModifier() = 0;
};

// A piece of furniture of a level: the broken piece a customer brings, the
// finished object, or a part a job works on; jobs show and hide it around
// their work. When created it collects the deformations of its own object and
// of its active descendants (depth first, an object's own before its
// children's) and sets each up before its first frame, in that order.
class PfFurnitureBase : public Component {
    WB_COMPONENT(PfFurnitureBase)

    // The collected deformations that still exist.
    std::vector<FurnitureDeformation*> DeformoRuntimes() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<Ref<Component>> _deformoRuntimes;
};

}  // namespace wb
