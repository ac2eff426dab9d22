#pragma once

#include <string>

#include "engine/assets/content_error.h"

namespace wb {

class GameObject;

// Content rules of slice jobs in one loaded template (its prototype): a
// slice target without the UV mapper for cut faces would split nothing
// while the job still scores 1.
ContentErrors SliceContentProblems(const GameObject& root, const std::string& file);

}  // namespace wb
