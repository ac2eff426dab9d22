/*
 * Forwards a job's progress to a surface deformation, a bulge or a dent, that the template links
 * through a field, leaving clamping and direction to the target's own SetPercentage.
 */
#pragma once

#include "engine/core/ref.h"
#include "game/jobs/framework/deformo_runtime_event_base.h"
#include "game/jobs/surface/deformo_runtime_bulge.h"
#include "game/jobs/surface/deformo_runtime_plio_collapse.h"

namespace wb {

// Hands a job's progress to a bulge; nothing without one.
class DeformoRuntimeEventBulge final : public DeformoRuntimeEventBase {
    WB_COMPONENT(DeformoRuntimeEventBulge)

    void Fields(FieldVisitor& v) override { v("_bulge", _bulge); }

    void OnDeformoPercentageChanged(float percentage) override {
        // An empty Ref is a normal case: the event then lets the change pass without effect.
        if (DeformoRuntimeBulge* bulge = _bulge.get()) bulge->SetPercentage(percentage);
    }

    DeformoRuntimeBulge* Bulge() const { return _bulge.get(); }

private:
    Ref<DeformoRuntimeBulge> _bulge;
};

// Hands a job's progress to a dent; nothing without one.
class DeformoRuntimeEventCollapse final : public DeformoRuntimeEventBase {
    WB_COMPONENT(DeformoRuntimeEventCollapse)

    void Fields(FieldVisitor& v) override { v("_collapse", _collapse); }

    void OnDeformoPercentageChanged(float percentage) override {
        // The value goes on unflipped, because the dent turns it round itself: progress 0.25
        // leaves the dent at 0.75.
        if (DeformoRuntimePlioCollapse* collapse = _collapse.get()) collapse->SetPercentage(percentage);
    }

    DeformoRuntimePlioCollapse* Collapse() const { return _collapse.get(); }

private:
    Ref<DeformoRuntimePlioCollapse> _collapse;
};

}  // namespace wb
