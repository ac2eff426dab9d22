#pragma once

// The enabled/disabled sprite button lives with the application frame, which
// registers it; screens include it from here.
#include "game/frame/util_sprite_button.h"
