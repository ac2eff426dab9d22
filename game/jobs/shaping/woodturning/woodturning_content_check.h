#pragma once

#include "engine/assets/content_error.h"

namespace wb {

class TemplateLibrary;

// Content rules of the woodturning levels that loading alone cannot see:
// every woodturning job of every level template has a guide that is the
// bar's revolve of a profile its chisels can reach, so a score of 1 is
// within the player's reach. Loads the level templates through `library`.
ContentErrors CheckWoodturningGuides(TemplateLibrary& library);

}  // namespace wb
