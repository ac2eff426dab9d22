#pragma once

#include "engine/assets/content_error.h"

namespace wb {

class TemplateLibrary;

// The content problems every job in the shipped level templates reports of
// itself (JobBase::ContentProblems): a job its level can never get past.
// Each names the level, the JSON pointer of the job component and the
// problem. Levels are loaded, not instantiated.
ContentErrors CheckJobContent(TemplateLibrary& library);

}  // namespace wb
