#pragma once

#include <string>

namespace wb {

// Whether a window could be shown: SDL finds a video driver with a real
// display. Without one SDL falls back to an invisible offscreen driver, which
// would run a window nobody sees for ever. `why` tells what is missing.
bool DisplayAvailable(std::string& why);

}  // namespace wb

namespace wb {

// Keeps SDL's video subsystem, and with it the GL driver, loaded until the
// process ends. The driver keeps bookkeeping in its own globals; unloading it
// before exit turns that memory into leaks in the sanitizer build's report,
// with frames in a library that is gone and cannot be named. Call once a
// window or offscreen surface exists.
void KeepVideoDriverUntilExit();

}  // namespace wb
