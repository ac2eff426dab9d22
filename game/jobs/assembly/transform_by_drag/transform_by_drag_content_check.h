#pragma once

#include "engine/assets/content_error.h"

namespace wb {

class TemplateLibrary;

// Content rules of the drag jobs that loading alone cannot see, over every
// level template: a clone step counted in the job list (it never scores, so
// it drags the stage's mean down), and a repair or transform job left
// unwired (no part, no target marker, a tool that is not the drag tool or a
// swipe without both markers), which could never complete.
ContentErrors CheckTransformByDragJobs(TemplateLibrary& library);

}  // namespace wb
