#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace wb {

// A mono sound: samples at a sample rate, stored as floats (-1..1) or as
// 16-bit integers. Clips are immutable once made and shared between sources.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _rate; }
    std::size_t sampleCount() const;
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(sampleCount()) / _rate; }

    bool isFloat() const { return std::holds_alternative<std::vector<float>>(_samples); }
    // Empty unless the clip is stored in that form.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> pcm16Samples() const;
    // One sample as a float in -1..1, whatever the storage.
    float SampleAt(std::size_t index) const;

private:
    std::string _name;
    int _rate;
    std::variant<std::vector<float>, std::vector<std::int16_t>> _samples;
};

}  // namespace wb
