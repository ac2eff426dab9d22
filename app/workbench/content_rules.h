#pragma once

#include "engine/assets/content_error.h"

namespace wb {

class TemplateLibrary;

// The game's own content rules over every loaded level and prefab template:
// set-ups that load without error but could never play as meant. Run after
// TemplateLibrary::CheckAll, whose loads it reuses.
ContentErrors CheckGameContentRules(TemplateLibrary& library);

}  // namespace wb
