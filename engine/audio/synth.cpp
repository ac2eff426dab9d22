/*
 * Renders sound effects from recipes, which are lists of oscillator or noise layers, into mono
 * clips. Synthesize sizes the mix, has RenderLayer add each layer to it, fades the end or folds
 * the loop, and then scales the whole to the recipe's peak. Within a layer, each sample passes
 * through the low-pass filter, the high-pass filter, the envelope and the tremolo, in that order.
 * The noise generator is seeded per recipe and shared by its layers, so their order affects the
 * result. BuiltInRecipes supplies the named recipes as data and renders nothing itself.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wb {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Small, fast and the same on every platform, so clips repeat exactly.
class NoiseSource {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by a fixed
    // nonzero value.
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Maps the 32-bit state to -1..1: dividing by 2^31 gives 0..2, and the subtraction centres
        // it.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// Phase counts cycles, not radians, and only its fraction matters. A phase of 2.75 becomes 0.75,
// where the sine is -1, the triangle 0, the square -1 and the saw 0.5. RenderLayer handles noise
// itself and does not call this for it.
float Oscillator(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * cycle));
        case Wave::Triangle:
            return static_cast<float>(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
        case Wave::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * cycle - 1);
        case Wave::Noise:
            break;
    }
    return 0;
}

// Rounds a rate to a whole number of cycles over the loop.
float WholeCycles(float hz, float length) {
    // Zero stays zero, so a layer without pitch or tremolo does not gain one. Otherwise at least
    // one cycle fits: 25 Hz over 0.5 s is 12.5 cycles, rounded to 13, which gives 26 Hz.
    if (hz <= 0 || length <= 0) return hz;
    return std::max(1.0f, std::round(hz * length)) / length;
}

// Multiplies a linear attack, an exponential decay and a linear release; a stage set to 0 is left
// out. Decay is the time in which the level falls to about 0.37. With attack 0.01 and decay 0.3,
// the level at 0.16 s is exp(-0.5), about 0.61. The release counts back from the end of the layer,
// so it can overlap the decay.
float Envelope(const SynthLayer& layer, double t, double duration) {
    float level = 1;
    if (layer.attack > 0 && t < layer.attack) level = static_cast<float>(t / layer.attack);
    if (layer.decay > 0 && t > layer.attack)
        level *= static_cast<float>(std::exp(-(t - layer.attack) / layer.decay));
    const double toEnd = duration - t;
    if (layer.release > 0 && toEnd < layer.release)
        level *= static_cast<float>(std::max(0.0, toEnd) / layer.release);
    return level;
}

// Adds one layer into out[first, first + count).
void RenderLayer(const SynthLayer& source, const SynthRecipe& recipe, std::size_t first, std::size_t count,
                 int rate, NoiseSource& noise, std::vector<float>& out) {
    // Works on a copy, since looping changes the rates. A loop needs whole cycles so that each
    // wave meets its own start again, and a glide is switched off because it would end on another
    // pitch than it began.
    SynthLayer layer = source;
    if (recipe.loop) {
        layer.frequency = WholeCycles(layer.frequency, recipe.length);
        layer.frequencyEnd = 0;
        layer.tremoloRate = WholeCycles(layer.tremoloRate, recipe.length);
    }
    const double duration = static_cast<double>(count) / rate;
    // Share of the distance to the input that the filter covers per sample. A cutoff of 900 Hz at
    // a rate of 48000 gives about 0.11. Without a cutoff it is 1, which passes the input through
    // unchanged.
    const float lpA =
        layer.lowpass > 0 ? static_cast<float>(1 - std::exp(-kTwoPi * layer.lowpass / rate)) : 1;
    const float hpA =
        layer.highpass > 0 ? static_cast<float>(1 - std::exp(-kTwoPi * layer.highpass / rate)) : 0;
    // Both ends must be positive, because the glide below divides by the start and raises the
    // ratio to a power.
    const bool glide = layer.frequencyEnd > 0 && layer.frequency > 0;
    float lp = 0, hp = 0;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        float x;
        if (layer.wave == Wave::Noise) {
            x = noise.Next();
        } else {
            x = Oscillator(layer.wave, phase);
            // The glide moves by equal ratios, which the ear hears as an even slide: from 160 to
            // 60 Hz the midpoint is about 98 Hz, not 110.
            const double hz =
                glide ? layer.frequency * std::pow(layer.frequencyEnd / layer.frequency, t / duration)
                      : layer.frequency;
            // Phase is summed step by step instead of being computed from t, so a changing pitch
            // bends the wave without jumps.
            phase += hz / rate;
        }
        lp += lpA * (x - lp);
        x = lp;
        if (hpA > 0) {
            // This filter follows the slow part of the signal; subtracting it leaves the fast
            // part.
            hp += hpA * (x - hp);
            x -= hp;
        }
        float level = layer.amplitude;
        // A loop skips the envelope, which would otherwise be heard as a swell or dip at every
        // repeat.
        if (!recipe.loop) level *= Envelope(layer, t, duration);
        // The level swings between 1 and 1 minus the depth, starting at full: a depth of 0.35 goes
        // down to 0.65 and back once per tremolo cycle.
        if (layer.tremoloDepth > 0)
            level *= 1 - layer.tremoloDepth * 0.5f *
                             static_cast<float>(1 - std::cos(kTwoPi * layer.tremoloRate * t));
        // Adds rather than assigns, because layers overlap. The caller guarantees that first +
        // count stays within the buffer.
        out[first + i] += x * level;
    }
}

}  // namespace

// Builds the clip in the order render, fold or fade, then scale. Scaling comes last so that the
// peak is measured on the samples that are kept.
AudioClip Synthesize(std::string name, const SynthRecipe& recipe, int sampleRate) {
    // A rate below 1 would lead to division by zero in the layer code.
    const int rate = std::max(sampleRate, 1);
    // Adding 0.5 rounds to the nearest sample, and a negative length counts as empty.
    const auto length = static_cast<std::size_t>(std::max(0.0f, recipe.length) * rate + 0.5f);
    // A loop renders a little past its end; that tail is faded into the head.
    const std::size_t fold =
        recipe.loop ? std::min<std::size_t>(length / 4, static_cast<std::size_t>(rate / 20)) : 0;
    // The tail is a twentieth of a second, or a quarter of the loop if that is shorter. One second
    // at 48000 gives 2400 extra samples, so the buffer holds 50400.
    std::vector<float> mix(length + fold, 0.0f);
    NoiseSource noise(recipe.seed);

    for (const SynthLayer& layer : recipe.layers) {
        if (recipe.loop) {
            // Loop layers fill the whole buffer including the tail; their start and duration are
            // not used.
            RenderLayer(layer, recipe, 0, mix.size(), rate, noise, mix);
            continue;
        }
        const auto first = static_cast<std::size_t>(std::max(0.0f, layer.start) * rate);
        // Skips layers that begin after the end, which also keeps the unsigned subtraction below
        // from wrapping round.
        if (first >= length) continue;
        std::size_t count = length - first;
        // A duration of 0 means until the end of the clip, and a longer one is cut there.
        if (layer.duration > 0) count = std::min(count, static_cast<std::size_t>(layer.duration * rate));
        RenderLayer(layer, recipe, first, count, rate, noise, mix);
    }

    // The first sample becomes mix[length], the one that naturally follows the last kept sample,
    // so the wrap has no step. The head then takes over: halfway through, both count for 0.5.
    // Noise needs this most, since it does not repeat by itself as whole-cycle waves do.
    if (fold > 0) {
        for (std::size_t i = 0; i < fold; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(fold);
            mix[i] = mix[i] * w + mix[length + i] * (1 - w);
        }
        mix.resize(length);
    } else if (!mix.empty()) {
        // One-shots end at silence, whatever their layers do.
        const std::size_t fade = std::min<std::size_t>(mix.size(), static_cast<std::size_t>(rate / 50));
        // Counts back from the last sample, which is multiplied by 0. At a rate of 48000 the fade
        // covers the final 960 samples, or 20 ms.
        for (std::size_t i = 0; i < fade; ++i)
            mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }

    // Finds the largest absolute sample and scales it to the recipe's peak, so layer amplitudes
    // matter only relative to each other. A mix peaking at 1.8 with a target of 0.9 is halved. A
    // silent mix is left alone, which avoids dividing by zero.
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const float scale = recipe.peak / peak;
        for (float& s : mix) s *= scale;
    }
    return AudioClip(std::move(name), rate, std::move(mix));
}

// Each recipe lists length in seconds, loop flag, peak, noise seed and layers, in that order. The
// loops here last 1 s and use whole-number rates, so WholeCycles leaves their pitches and tremolos
// as written; with another length they could shift slightly.
std::vector<NamedRecipe> BuiltInRecipes() {
    using W = Wave;
    std::vector<NamedRecipe> r;

    // A sharp crack, a falling thump and a short metallic ring.
    r.push_back(
        {"Sounds/HammerHit",
         {0.4f,
          false,
          0.9f,
          11,
          {{.wave = W::Noise,
            .amplitude = 0.7f,
            .duration = 0.12f,
            .attack = 0.0005f,
            .decay = 0.02f,
            .highpass = 1200},
           {.wave = W::Sine,
            .frequency = 160,
            .frequencyEnd = 60,
            .amplitude = 1,
            .attack = 0.001f,
            .decay = 0.06f},
           {.wave = W::Sine, .frequency = 2150, .amplitude = 0.25f, .attack = 0.001f, .decay = 0.09f},
           {.wave = W::Sine, .frequency = 3420, .amplitude = 0.15f, .attack = 0.001f, .decay = 0.06f}}}});

    // An electric motor: buzzy low hum with a ratcheting wobble.
    r.push_back({"Sounds/ScrewDriverLoop",
                 {1.0f,
                  true,
                  0.6f,
                  12,
                  {{.wave = W::Saw,
                    .frequency = 120,
                    .amplitude = 0.6f,
                    .lowpass = 900,
                    .tremoloRate = 25,
                    .tremoloDepth = 0.35f},
                   {.wave = W::Square, .frequency = 240, .amplitude = 0.15f, .lowpass = 1500},
                   {.wave = W::Noise, .amplitude = 0.15f, .lowpass = 6000, .highpass = 2000}}}});

    // A blade whine over a rasping cut.
    r.push_back({"Sounds/SawLoop",
                 {1.0f,
                  true,
                  0.6f,
                  13,
                  {{.wave = W::Saw, .frequency = 330, .amplitude = 0.45f, .lowpass = 2500},
                   {.wave = W::Sine, .frequency = 660, .amplitude = 0.2f},
                   {.wave = W::Noise,
                    .amplitude = 0.5f,
                    .highpass = 1500,
                    .tremoloRate = 6,
                    .tremoloDepth = 0.6f}}}});

    // A steady hiss.
    r.push_back({"Sounds/SprayLoop",
                 {1.0f,
                  true,
                  0.5f,
                  14,
                  {{.wave = W::Noise, .amplitude = 1, .highpass = 3500},
                   {.wave = W::Noise,
                    .amplitude = 0.3f,
                    .highpass = 6000,
                    .tremoloRate = 3,
                    .tremoloDepth = 0.3f}}}});

    // Dull swishes, back and forth twice a second.
    r.push_back({"Sounds/MopLoop",
                 {1.0f,
                  true,
                  0.6f,
                  15,
                  {{.wave = W::Noise,
                    .amplitude = 1,
                    .lowpass = 900,
                    .highpass = 150,
                    .tremoloRate = 2,
                    .tremoloDepth = 0.85f}}}});

    // A high whine with sparks of noise.
    r.push_back({"Sounds/GrinderLoop",
                 {1.0f,
                  true,
                  0.55f,
                  16,
                  {{.wave = W::Saw,
                    .frequency = 2400,
                    .amplitude = 0.3f,
                    .lowpass = 5000,
                    .tremoloRate = 40,
                    .tremoloDepth = 0.25f},
                   {.wave = W::Sine, .frequency = 1200, .amplitude = 0.25f},
                   {.wave = W::Noise, .amplitude = 0.5f, .highpass = 2500}}}});

    // A tiny tick.
    r.push_back(
        {"Sounds/ButtonClick",
         {0.08f,
          false,
          0.6f,
          17,
          {{.wave = W::Noise,
            .amplitude = 0.5f,
            .duration = 0.02f,
            .attack = 0.0005f,
            .decay = 0.004f,
            .highpass = 2000},
           {.wave = W::Sine, .frequency = 1500, .amplitude = 0.6f, .attack = 0.001f, .decay = 0.015f}}}});

    // A rising major arpeggio, the last note held.
    {
        // Notes start 0.12 s apart and the first three last 0.16 s, so neighbours overlap by 0.04
        // s. The last starts at 0.36 and lasts 0.64, ending exactly at the recipe's 1.0 s; a
        // longer note would be cut there.
        SynthRecipe success{1.0f, false, 0.8f, 18, {}};
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i) {
            const bool last = i == 3;
            const float start = 0.12f * static_cast<float>(i);
            const float duration = last ? 0.64f : 0.16f;
            const float decay = last ? 0.25f : 0.08f;
            success.layers.push_back({.wave = W::Triangle,
                                      .frequency = notes[i],
                                      .amplitude = 0.7f,
                                      .start = start,
                                      .duration = duration,
                                      .attack = 0.004f,
                                      .decay = decay,
                                      .release = 0.02f});
            // An octave above the note and quicker to decay, so the brightness fades before the
            // body: on the last note the decay is 0.15 s against 0.25 s.
            success.layers.push_back({.wave = W::Sine,
                                      .frequency = notes[i] * 2,
                                      .amplitude = 0.2f,
                                      .start = start,
                                      .duration = duration,
                                      .attack = 0.004f,
                                      .decay = decay * 0.6f,
                                      .release = 0.02f});
        }
        r.push_back({"Sounds/LevelSuccess", std::move(success)});
    }

    // Three falling steps and a drooping last note.
    {
        // The three steps start at 0, 0.25 and 0.5 s and last 0.24 s, which leaves a gap of 0.01 s
        // between notes.
        SynthRecipe fail{1.4f, false, 0.7f, 19, {}};
        const float notes[] = {392.0f, 369.99f, 349.23f};
        for (int i = 0; i < 3; ++i)
            fail.layers.push_back({.wave = W::Saw,
                                   .frequency = notes[i],
                                   .amplitude = 0.6f,
                                   .start = 0.25f * static_cast<float>(i),
                                   .duration = 0.24f,
                                   .attack = 0.01f,
                                   .decay = 0.3f,
                                   .release = 0.03f,
                                   .lowpass = 1200});
        // Slides from 329.63 to 300 Hz while the tremolo dips the level to 0.7 of its value. It
        // ends at 1.37 s, so the closing 20 ms fade of the 1.4 s clip falls on silence and the
        // layer's own release shapes the ending.
        fail.layers.push_back({.wave = W::Saw,
                               .frequency = 329.63f,
                               .frequencyEnd = 300,
                               .amplitude = 0.6f,
                               .start = 0.75f,
                               .duration = 0.62f,
                               .attack = 0.01f,
                               .decay = 0.35f,
                               .release = 0.05f,
                               .lowpass = 1200,
                               .tremoloRate = 6,
                               .tremoloDepth = 0.3f});
        r.push_back({"Sounds/LevelFail", std::move(fail)});
    }

    // Two short low buzzes.
    r.push_back({"Sounds/SmallError",
                 {0.26f,
                  false,
                  0.6f,
                  20,
                  {{.wave = W::Square,
                    .frequency = 180,
                    .amplitude = 0.5f,
                    .duration = 0.09f,
                    .attack = 0.002f,
                    .release = 0.01f,
                    .lowpass = 1800},
                   {.wave = W::Square,
                    .frequency = 180,
                    .amplitude = 0.5f,
                    .start = 0.13f,
                    .duration = 0.09f,
                    .attack = 0.002f,
                    .release = 0.01f,
                    .lowpass = 1800}}}});

    // A snap into place and a bright ding.
    r.push_back({"Sounds/Installed",
                 {0.6f,
                  false,
                  0.8f,
                  21,
                  {{.wave = W::Sine,
                    .frequency = 220,
                    .frequencyEnd = 110,
                    .amplitude = 0.9f,
                    .duration = 0.2f,
                    .attack = 0.001f,
                    .decay = 0.04f},
                   {.wave = W::Noise,
                    .amplitude = 0.4f,
                    .duration = 0.03f,
                    .attack = 0.0005f,
                    .decay = 0.005f,
                    .highpass = 3000},
                   {.wave = W::Sine,
                    .frequency = 1318.5f,
                    .amplitude = 0.5f,
                    .start = 0.04f,
                    .attack = 0.002f,
                    .decay = 0.12f},
                   {.wave = W::Sine,
                    .frequency = 2637,
                    .amplitude = 0.15f,
                    .start = 0.04f,
                    .attack = 0.002f,
                    .decay = 0.07f}}}});
    return r;
}

}  // namespace wb
