#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace wb {

inline constexpr int kSynthSampleRate = 48000;

enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };

// One layer of a synthesized sound: an oscillator or noise with an envelope,
// an optional pitch glide, simple filters and an amplitude wobble.
struct SynthLayer {
    Wave wave = Wave::Sine;
    float frequency = 440;   // Hz at the layer's start (unused by noise)
    float frequencyEnd = 0;  // Hz at its end, an exponential glide; 0 holds the pitch
    float amplitude = 1;
    float start = 0;         // seconds into the clip
    float duration = 0;      // seconds; 0 runs to the end of the clip
    float attack = 0.002f;   // seconds to full level
    float decay = 0;         // time constant of the exponential fall after the attack; 0 holds
    float release = 0.005f;  // linear fade at the layer's end
    float lowpass = 0;       // one-pole cut-off in Hz; 0 is off
    float highpass = 0;
    float tremoloRate = 0;   // Hz
    float tremoloDepth = 0;  // 0..1: how far the level dips
};

// A small description of a sound that code turns into a clip. Loops ignore
// the layers' envelopes, round their rates to whole cycles per loop and fold
// their tail into their head, so they repeat without a click.
struct SynthRecipe {
    float length = 1;  // seconds
    bool loop = false;
    float peak = 0.8f;  // the result is scaled to this peak
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;
};

struct NamedRecipe {
    std::string name;  // resource path, "Sounds/HammerHit"
    SynthRecipe recipe;
};

AudioClip Synthesize(std::string name, const SynthRecipe& recipe, int sampleRate = kSynthSampleRate);

// The game's sounds: hammer hit, the five tool loops, button click, level
// success and fail, small error and installed.
std::vector<NamedRecipe> BuiltInRecipes();

}  // namespace wb
