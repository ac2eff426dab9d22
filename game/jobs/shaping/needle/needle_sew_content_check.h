#pragma once

#include "engine/assets/content_error.h"

namespace wb {

class TemplateLibrary;

// Content rules of the needle sew job over every level template: each of
// its sew deformers must close the tear (CloseByNiddle); the default
// OpenByKnife would open it as the player seals it.
ContentErrors CheckNeedleSewJobs(TemplateLibrary& library);

}  // namespace wb
