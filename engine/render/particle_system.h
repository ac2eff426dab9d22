#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace wb {

// Where new particles start and which way they fly (in the system's local
// space): Cone opens along +z with `shapeAngle` around a disc of
// `shapeRadius`; Sphere and Hemisphere (+z half) fly outwards from a ball
// of `shapeRadius`; Point flies in random directions from the centre.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
constexpr auto EnumEntries(ParticleShape) {
    return std::array{EnumEntry{"Point", 0}, EnumEntry{"Sphere", 1}, EnumEntry{"Hemisphere", 2},
                      EnumEntry{"Cone", 3}};
}

// Local: particles move with the object. World: once emitted they stay
// where they were left (a moving spray can leaves a trail).
enum class ParticleSpace { Local, World };
constexpr auto EnumEntries(ParticleSpace) {
    return std::array{EnumEntry{"Local", 0}, EnumEntry{"World", 1}};
}

enum class ParticleBlend { Alpha, Additive };
constexpr auto EnumEntries(ParticleBlend) {
    return std::array{EnumEntry{"Alpha", 0}, EnumEntry{"Additive", 1}};
}

// `count` particles at `time` seconds into each cycle of the system,
// repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count, FieldRange::AtLeast(0));
        v("cycles", cycles);
        v("interval", interval, FieldRange::Duration());
    }
};

// A key of a curve over a particle's life (time 0 at birth, 1 at death),
// blended linearly between keys and held beyond the first and last.
struct ColorKey {
    float time = 0.0f;
    Color color = Color::White();

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("color", color);
    }
};

struct FloatKey {
    float time = 0.0f;
    float value = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

Color EvaluateColorKeys(const std::vector<ColorKey>& keys, float t);
float EvaluateFloatKeys(const std::vector<FloatKey>& keys, float t);

struct Particle {
    vec3 position{0.0f};  // in the system's simulation space
    vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
};

// Simple CPU particles drawn as camera-facing discs (or the material's
// texture). Stepped in the late pass with the scaled frame time, from a
// seeded random sequence, so a fixed-step run gives the same particles
// every time.
//
// Ranges such as startSpeed are [min, max]; each particle draws a value
// between them.
class ParticleSystem final : public Component {
    WB_COMPONENT(ParticleSystem)

    void Fields(FieldVisitor& v) override {
        v("duration", duration, FieldRange::Duration());
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("startDelay", startDelay, FieldRange::Duration());
        v("startLifetime", startLifetime, FieldRange::Duration());
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("gravityModifier", gravityModifier);
        v("simulationSpace", simulationSpace);
        v("maxParticles", maxParticles, FieldRange::AtLeast(0));
        v("emissionRate", emissionRate);
        v("bursts", bursts);
        v("shape", shape);
        v("shapeAngle", shapeAngle);
        v("shapeRadius", shapeRadius);
        v("colorOverLifetime", colorOverLifetime);
        v("sizeOverLifetime", sizeOverLifetime);
        v("blend", blend);
        v("randomSeed", randomSeed);
        v("material", material);
    }

    // ---- settings ----
    float duration = 1.0f;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startDelay = 0.0f;
    vec2 startLifetime{1.0f, 1.0f};
    vec2 startSpeed{1.0f, 1.0f};
    vec2 startSize{0.1f, 0.1f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float emissionRate = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees
    float shapeRadius = 0.1f;
    std::vector<ColorKey> colorOverLifetime;  // times the start colour
    std::vector<FloatKey> sizeOverLifetime;   // times the start size
    ParticleBlend blend = ParticleBlend::Alpha;
    std::uint32_t randomSeed = 0;        // 0 picks a fixed default
    std::shared_ptr<Material> material;  // texture and colour; none draws soft discs

    // ---- control ----
    // Starts a new cycle (time 0, bursts again); resumes when paused; does
    // nothing while already playing.
    void Play();
    // Stops emitting; living particles play out. With clear they go at once.
    void Stop(bool clear = false);
    // Removes every particle; playing goes on.
    void Clear();
    void Pause() { _paused = true; }
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances by dt seconds (the late pass calls this with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isPaused() const { return _paused; }
    // Seconds into the present cycle.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // Size and colour of a particle at its present age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // Where the particle is in the world.
    vec3 WorldPositionOf(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Reseed();
    float Random01();
    float RandomRange(vec2 range) { return range.x + (range.y - range.x) * Random01(); }
    vec3 RandomUnitVector();
    void SpawnOne();
    void RunBursts(float from, float to);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f;
    std::uint32_t _rng = 0;
};

}  // namespace wb
