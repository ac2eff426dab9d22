#pragma once

namespace wb {

// SIGINT and SIGTERM ask the runners to stop after the frame in progress, so
// a run that is told to end finishes its saves and exits cleanly instead of
// dying mid-frame or, while drawing headless, not hearing the signal at all.
//
// The signal number lives in one process-wide flag: a signal handler can
// reach nothing else.
class StopSignals {
public:
    // Installs the handlers (before SDL starts, so SDL keeps its own away).
    static void Install();
    // The signal that asked to stop, or 0.
    static int Received();
};

}  // namespace wb
