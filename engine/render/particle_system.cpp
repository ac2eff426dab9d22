/*
 * Steps a particle emitter on the CPU. Each late pass hands the frame time to Simulate, which
 * first ages and moves the living particles, then advances the emission clock and spawns from
 * bursts and from the steady rate. Every spawn goes through SpawnOne, which enforces the
 * maxParticles cap. All randomness comes from the single _rng state, so the order of the draws is
 * part of the result for a given seed. The playing flag outlives emission and drops once the last
 * particle is gone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace wb {

namespace {

constexpr float kGravity = 9.81f;
constexpr std::uint32_t kDefaultSeed = 0x9E3779B9u;
// A guard against a huge frame emitting without end.
constexpr int kMaxSpawnPerStep = 100000;

// Expects keys in ascending time and takes the first segment that ends at or after t. Keys (0, 1)
// and (1, 0) at t = 0.25 give u = 0.25 and a blend of 0.75. Two keys sharing a time make a jump: t
// exactly there gives the first key, anything later starts from the second.
template <class Key, class Value, class Get, class Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Get get, Blend blend) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return blend(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}

}  // namespace

Color EvaluateColorKeys(const std::vector<ColorKey>& keys, float t) {
    return EvaluateKeys(
        keys, t, Color::White(), [](const ColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float u) { return Lerp(a, b, u); });
}

float EvaluateFloatKeys(const std::vector<FloatKey>& keys, float t) {
    return EvaluateKeys(
        keys, t, 1.0f, [](const FloatKey& k) { return k.value; },
        [](float a, float b, float u) { return a + (b - a) * u; });
}

// Resuming a paused, playing system returns early and keeps its clock, carry and random state.
// After Stop with particles still alive, _emitting is false, so a new cycle starts and the old
// particles stay.
void ParticleSystem::Play() {
    if (_paused) {
        _paused = false;
        if (_playing) return;
    }
    if (_playing && _emitting) return;
    // A nonzero randomSeed restarts the sequence on each new start; with 0, only the first start
    // seeds and later ones continue the sequence.
    if (randomSeed != 0 || _rng == 0) Reseed();
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitCarry = 0.0f;
    _delayLeft = std::max(0.0f, startDelay);
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    // Lifting the pause lets Simulate go on ageing the remaining particles; it clears _playing
    // when the last one dies.
    _paused = false;
    if (clear) Clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnLateUpdate() {
    Simulate(world().time().deltaTime);
}

void ParticleSystem::Reseed() {
    // The state must not be zero: xorshift maps zero to zero and would return the same number for
    // ever.
    _rng = randomSeed != 0 ? randomSeed : kDefaultSeed;
}

float ParticleSystem::Random01() {
    if (_rng == 0) Reseed();
    // xorshift32: small, fast and the same on every platform.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: the largest is 16777215 /
    // 16777216.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

vec3 ParticleSystem::RandomUnitVector() {
    // A uniform height z with a uniform angle covers the sphere evenly; r is the circle's radius
    // at that height, 0.8 for z = 0.6.
    const float z = Random01() * 2.0f - 1.0f;
    const float a = Random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::SpawnOne() {
    // Checked before any draw, so a full system uses up no random numbers.
    if (static_cast<int>(_particles.size()) >= std::max(0, maxParticles)) return;
    vec3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Point:
            direction = RandomUnitVector();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = RandomUnitVector();
            if (shape == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
            // The cube root spreads positions evenly through the volume: a draw of 0.125 gives
            // half the radius, and that inner ball holds an eighth of the space.
            position = direction * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            const float a = Random01() * glm::two_pi<float>();
            // The square root does the same for the disc's area: a draw of 0.25 lands at half the
            // radius.
            const float r = std::sqrt(Random01());
            const vec2 disc(std::cos(a) * r, std::sin(a) * r);
            position = vec3(disc * shapeRadius, 0.0f);
            // Directions fan out with the distance from the axis, as a cone does.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            direction = glm::normalize(vec3(disc * spread, 1.0f));
            break;
        }
    }
    Particle p;
    // The floor keeps the age / lifetime division in SizeOf and ColorOf away from zero.
    p.lifetime = std::max(1e-4f, RandomRange(startLifetime));
    p.startSize = RandomRange(startSize);
    p.startColor = startColor;
    const float speed = RandomRange(startSpeed);
    p.position = position;
    p.velocity = direction * speed;
    // World particles take the object's transform once, at birth; local ones are converted
    // whenever WorldPositionOf is asked.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < std::min(count, kMaxSpawnPerStep); ++i) SpawnOne();
    // Marks the system as playing even without Play; emission stays off, so Simulate clears the
    // flag once these particles die.
    if (count > 0 && !_particles.empty()) _playing = true;
}

void ParticleSystem::RunBursts(float from, float to) {
    // Half-open [from, to): a burst at the very start of a cycle fires in
    // the first step, and one at a cycle's end fires as the next begins.
    for (const ParticleBurst& b : bursts) {
        const int cycles = std::max(1, b.cycles);
        for (int c = 0; c < cycles; ++c) {
            // With time 0.5, cycles 3 and interval 0.1 the burst fires at 0.5, 0.6 and 0.7.
            const float at = b.time + static_cast<float>(c) * std::max(0.0f, b.interval);
            if (at >= from && at < to) {
                for (int i = 0; i < std::min(b.count, kMaxSpawnPerStep); ++i) SpawnOne();
            }
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0.0f) return;

    // Move the living first, so particles born this step start where they are born.
    vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local velocities are in the object's axes, so gravity is turned into them each step and
    // still pulls down in the world when the object is tilted.
    if (simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    // Survivors are packed towards the front in their old order; kept never passes the element
    // being read, so nothing unread is overwritten.
    std::size_t kept = 0;
    for (Particle& p : _particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    if (_emitting) {
        float step = dt;
        if (_delayLeft > 0.0f) {
            // A step that outlasts the delay emits for the rest: delay 0.3 and step 0.5 leave 0.2.
            const float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        const float cycle = std::max(1e-4f, duration);
        // Splits the step at cycle ends so that each cycle's bursts get their turn. With duration
        // 1, _time 0.9 and step 0.3, the windows are 0.9 to 1.0 and then 0 to 0.2.
        while (step > 0.0f && _emitting) {
            const float from = _time;
            const float to = std::min(cycle, from + step);
            if (to <= from) break;  // a step too small to move the clock
            RunBursts(from, to);
            // Fractions of a particle carry over between steps and cycles: 10 per second at 60
            // steps per second adds about 0.17 a step, roughly one particle every sixth step.
            _emitCarry += std::max(0.0f, emissionRate) * (to - from);
            const int n = static_cast<int>(std::min(_emitCarry, static_cast<float>(kMaxSpawnPerStep)));
            _emitCarry -= static_cast<float>(n);
            for (int i = 0; i < n; ++i) SpawnOne();
            step -= to - from;
            _time = to;
            if (_time >= cycle) {
                if (looping) {
                    _time = 0.0f;
                } else {
                    _time = cycle;
                    _emitting = false;
                }
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * EvaluateFloatKeys(sizeOverLifetime, p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Multiply(p.startColor, EvaluateColorKeys(colorOverLifetime, p.age / p.lifetime));
}

vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace wb
