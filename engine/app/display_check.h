#pragma once

#include <string>

namespace wb {

// Whether a window could be shown: SDL finds a video driver with a real
// display. Without one SDL falls back to an invisible offscreen driver, which
// would run a window nobody sees for ever. `why` tells what is missing.
bool DisplayAvailable(std::string& why);

}  // namespace wb
