#pragma once

#include "engine/assets/content_error.h"

namespace wb {

class TemplateLibrary;

// A level rule the template loader cannot see: every clean job of a shipped
// level (Levels/LevelN, BonusLevels/LevelN) must be able to finish, so the
// dirt on each of its layers must lie only on texels the brush reaches, that
// is texels some triangle facing the job's camera maps to. Dirt on back
// faces or in unused texture space would keep the count from ever falling
// far enough.
ContentErrors CheckCleanJobsReachable(TemplateLibrary& library);

}  // namespace wb
