#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

// A step that completes as soon as it starts, at the tool's place, without
// an accuracy of its own: it belongs outside the job list (a counted one
// would pull the stage's mean down, and the content check says so).
class JobObjectClone final : public JobBase {
    WB_COMPONENT(JobObjectClone)

    void Fields(FieldVisitor& v) override {
        JobBase::Fields(v);
        v("_parentOfCloneObject", _parentOfCloneObject);
    }

    Sequence CoroutineStartJob() override;
    std::vector<std::string> ContentProblems() const override {
        if (!IncludeInJobList()) return {};
        return {
            "JobObjectClone: a clone step counted in the job list (_includeInJobList) never scores and drags "
            "the stage's accuracy down"};
    }

protected:
    void _MyAwake() override {}

private:
    // Kept for templates; nothing reads it.
    Ref<Transform> _parentOfCloneObject;
};

}  // namespace wb
