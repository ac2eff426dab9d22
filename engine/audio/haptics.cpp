/*
 * Turns haptic types into lists of motor bursts, queues bursts by due time and passes each request
 * on to the sinks. Play and Vibrate stamp a request with the world's unscaled time, and
 * OnInputStage gives the sinks that same clock, so a delay is released on the clock it was
 * measured from.
 */
#include "engine/audio/haptics.h"

#include <algorithm>

namespace wb {

std::vector<RumbleStep> RumblePattern(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {{0, 0.0f, 0.35f, 12}};
        case HapticType::LightImpact:
            return {{0, 0.25f, 0.5f, 20}};
        case HapticType::MediumImpact:
            return {{0, 0.5f, 0.7f, 30}};
        case HapticType::HeavyImpact:
            return {{0, 1.0f, 1.0f, 45}};
        case HapticType::Success:
            return {{0, 0.3f, 0.6f, 25}, {0.1f, 0.6f, 0.9f, 35}};
        case HapticType::Warning:
            return {{0, 0.6f, 0.8f, 35}, {0.15f, 0.4f, 0.6f, 25}};
        case HapticType::Failure:
            return {{0, 0.7f, 0.9f, 35}, {0.1f, 0.7f, 0.9f, 35}, {0.2f, 1.0f, 1.0f, 60}};
        case HapticType::None:
            break;
    }
    // None, or a value outside the enum, ends here with no bursts, so adding the result to a
    // scheduler queues nothing.
    return {};
}

std::vector<RumbleStep> VibrationPattern() {
    return {{0, 1.0f, 1.0f, 400}};
}

void RumbleScheduler::Add(const std::vector<RumbleStep>& pattern, double now) {
    for (const RumbleStep& step : pattern) {
        // A negative delay counts as zero. Failure asked for at 10.0 is queued for 10.0, 10.1 and
        // 10.2.
        const Due due{now + std::max(0.0f, step.delay), step};
        // After every step due at the same time or earlier, so equal times keep their order.
        auto at = std::upper_bound(_due.begin(), _due.end(), due.at,
                                   [](double t, const Due& d) { return t < d.at; });
        _due.insert(at, due);
    }
}

void Haptics::Play(HapticType type) {
    const double now = _world.time().unscaledTime;
    for (auto& sink : _sinks) sink->Pulse(type, now);
}

void Haptics::Vibrate() {
    const double now = _world.time().unscaledTime;
    for (auto& sink : _sinks) sink->Vibrate(now);
}

void Haptics::OnInputStage(World& world) {
    const double now = world.time().unscaledTime;
    for (auto& sink : _sinks) sink->Update(now);
}

}  // namespace wb
