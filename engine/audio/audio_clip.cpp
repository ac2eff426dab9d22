/*
 * Stores a mono clip's samples in one of two forms. The span getters expose the stored form
 * without copying, while SampleAt converts one value at a time, so its callers need not know the
 * form.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace wb {

namespace {
// A clip always has a usable rate, so lengths never divide by zero.
int SaneRate(int rate) {
    return std::max(rate, 1);
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _rate(SaneRate(sampleRate)), _samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _rate(SaneRate(sampleRate)), _samples(std::move(samples)) {}

std::size_t AudioClip::sampleCount() const {
    return std::visit([](const auto& v) { return v.size(); }, _samples);
}

std::span<const float> AudioClip::floatSamples() const {
    if (const auto* v = std::get_if<std::vector<float>>(&_samples)) return *v;
    return {};
}

std::span<const std::int16_t> AudioClip::pcm16Samples() const {
    if (const auto* v = std::get_if<std::vector<std::int16_t>>(&_samples)) return *v;
    return {};
}

float AudioClip::SampleAt(std::size_t index) const {
    // An index past the end reads as silence, which also covers an empty clip.
    if (index >= sampleCount()) return 0;
    if (const auto* v = std::get_if<std::vector<float>>(&_samples)) return (*v)[index];
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5; the highest value, 32767,
    // stays just below 1.
    return static_cast<float>(std::get<std::vector<std::int16_t>>(_samples)[index]) / 32768.0f;
}

}  // namespace wb
