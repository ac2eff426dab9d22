#include "engine/app/stop_signals.h"

#include <csignal>

#include <SDL.h>

namespace wb {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void AskToStop(int signal) {
    received = signal;
}

}  // namespace

void StopSignals::Install() {
    // SDL would turn these signals into a quit event that only a window polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Received() {
    return received;
}

}  // namespace wb
