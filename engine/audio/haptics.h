#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace wb {

// The pulse types the game asks for.
enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

constexpr auto EnumEntries(HapticType) {
    return std::array{EnumEntry{"Selection", 0},   EnumEntry{"Success", 1},     EnumEntry{"Warning", 2},
                      EnumEntry{"Failure", 3},     EnumEntry{"LightImpact", 4}, EnumEntry{"MediumImpact", 5},
                      EnumEntry{"HeavyImpact", 6}, EnumEntry{"None", 7}};
}

// One motor burst: strengths of the low and high frequency motors (0..1),
// its length, and when it starts after the pulse was asked for.
struct RumbleStep {
    float delay = 0;  // seconds
    float low = 0;
    float high = 0;
    std::uint32_t milliseconds = 0;
};

// What a pulse type feels like: one burst for impacts and selection, short
// patterns for success, warning and failure; None is empty. The plain
// vibration is one long burst.
std::vector<RumbleStep> RumblePattern(HapticType type);
std::vector<RumbleStep> VibrationPattern();

// Where pulses go. `now` is unscaled seconds since start.
class HapticsSink {
public:
    virtual ~HapticsSink() = default;
    virtual void Pulse(HapticType type, double now) = 0;
    virtual void Vibrate(double now) = 0;
    // Once a frame, for sinks that play patterns over time.
    virtual void Update(double now) {}
};

// Plays patterns step by step on a motor (a function taking one burst).
class RumbleScheduler {
public:
    void Add(const std::vector<RumbleStep>& pattern, double now);
    // Hands every step that is due to the motor, in order.
    template <class Motor>
    void Update(double now, Motor&& motor) {
        std::size_t i = 0;
        for (; i < _due.size() && _due[i].at <= now; ++i) motor(_due[i].step);
        _due.erase(_due.begin(), _due.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bool idle() const { return _due.empty(); }

private:
    struct Due {
        double at;
        RumbleStep step;
    };
    std::vector<Due> _due;  // by time, then by order of arrival
};

// Remembers every pulse, for tests and headless reports.
class HapticsRecorder final : public HapticsSink {
public:
    struct Entry {
        HapticType type;
        bool vibrate;  // the plain vibration rather than a pulse
        double time;
    };
    void Pulse(HapticType type, double now) override { _entries.push_back({type, false, now}); }
    void Vibrate(double now) override { _entries.push_back({HapticType::None, true, now}); }
    const std::vector<Entry>& entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

// The haptics service: hands each pulse to every sink and lets the sinks
// play their patterns at the start of each frame.
class Haptics final : public WorldService {
public:
    explicit Haptics(World& world) : _world(world) {}

    template <class T, class... Args>
    T& AddSink(Args&&... args) {
        auto sink = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sink;
        _sinks.push_back(std::move(sink));
        return ref;
    }

    void Play(HapticType type);
    void Vibrate();

    void OnInputStage(World& world) override;

private:
    World& _world;
    std::vector<std::unique_ptr<HapticsSink>> _sinks;
};

}  // namespace wb
