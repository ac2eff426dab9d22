/*
 * Plays haptic patterns on one SDL device, chosen in the constructor and kept until destruction.
 * Pulse and Vibrate queue bursts in the scheduler and update it at once; later bursts go out when
 * Update is called with a time that has reached them.
 */
#include "engine/audio/sdl_rumble_sink.h"

#include <SDL.h>

#include <algorithm>

namespace wb {

struct SdlRumbleSink::Device {
    bool subsystems = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;

    // Handles are closed while their subsystems still run, and the subsystems are quit only if the
    // constructor started them.
    ~Device() {
        if (controller) SDL_GameControllerClose(controller);
        if (haptic) SDL_HapticClose(haptic);
        if (subsystems) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    }
};

SdlRumbleSink::SdlRumbleSink() : _device(std::make_unique<Device>()) {
    // Reference counted by SDL, so this sits well beside the window's own init.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) return;
    _device->subsystems = true;
    for (int i = 0; i < SDL_NumJoysticks() && !_device->controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        // The search ends at the first controller that can rumble; others are closed again.
        if (c && SDL_GameControllerHasRumble(c)) {
            _device->controller = c;
            const char* name = SDL_GameControllerName(c);
            _name = name ? name : "game controller";
        } else if (c) {
            SDL_GameControllerClose(c);
        }
    }
    // Haptic devices are tried only when no controller was taken.
    for (int i = 0; i < SDL_NumHaptics() && !_device->controller && !_device->haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            _device->haptic = h;
            const char* name = SDL_HapticName(i);
            _name = name ? name : "haptic device";
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
}

// Defined here because Device is incomplete in the header, and unique_ptr needs the full type to
// delete it.
SdlRumbleSink::~SdlRumbleSink() = default;

bool SdlRumbleSink::hasDevice() const {
    return _device->controller || _device->haptic;
}

void SdlRumbleSink::Play(const RumbleStep& step) {
    // Maps 0..1 to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767.
    const auto strength = [](float s) { return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 0xFFFF); };
    if (_device->controller) {
        SDL_GameControllerRumble(_device->controller, strength(step.low), strength(step.high),
                                 step.milliseconds);
    } else if (_device->haptic) {
        // Simple rumble has one strength, so the stronger motor decides: 0.0 low and 0.35 high
        // play as 0.35.
        SDL_HapticRumblePlay(_device->haptic, std::clamp(std::max(step.low, step.high), 0.0f, 1.0f),
                             step.milliseconds);
    }
}

void SdlRumbleSink::Pulse(HapticType type, double now) {
    if (!hasDevice()) return;
    _scheduler.Add(RumblePattern(type), now);
    Update(now);  // the first burst goes out at once
}

void SdlRumbleSink::Vibrate(double now) {
    if (!hasDevice()) return;
    _scheduler.Add(VibrationPattern(), now);
    Update(now);
}

void SdlRumbleSink::Update(double now) {
    _scheduler.Update(now, [this](const RumbleStep& step) { Play(step); });
}

}  // namespace wb
