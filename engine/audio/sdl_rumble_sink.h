#pragma once

#include <memory>
#include <string>

#include "engine/audio/haptics.h"

namespace wb {

// Pulses on the first device SDL can rumble: a game controller with rumble,
// else a haptic device with simple rumble (phones expose their vibrator
// this way). With no such device every pulse does nothing.
class SdlRumbleSink final : public HapticsSink {
public:
    SdlRumbleSink();
    ~SdlRumbleSink() override;
    SdlRumbleSink(const SdlRumbleSink&) = delete;
    SdlRumbleSink& operator=(const SdlRumbleSink&) = delete;

    bool hasDevice() const;
    const std::string& deviceName() const { return _name; }

    void Pulse(HapticType type, double now) override;
    void Vibrate(double now) override;
    void Update(double now) override;

private:
    struct Device;
    void Play(const RumbleStep& step);

    std::unique_ptr<Device> _device;
    std::string _name;
    RumbleScheduler _scheduler;
};

}  // namespace wb
