/*
 * Steps particle systems at a fixed rate and checks counts, times and positions against values
 * worked out by hand. Most tests build a Sparks, which starts silent, set the few properties under
 * test, start it with Play or Emit, and let Run tick the world. No renderer is attached, so the
 * simulation advances through world ticks alone.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace wb::test {
namespace {

// Exact in binary, so times such as 0.25 s fall precisely on a step, here the sixteenth.
constexpr float kStep = 1.0f / 64;

// A stopped system that emits nothing by itself and whose particles live 10 s, so counts change
// only through what a test sets up. The members depend on their order: the object is created in
// the world, and the system is added to the object.
struct Sparks {
    World world;
    GameObject& object = world.CreateObject("Sparks");
    ParticleSystem& ps = Make(object);

    static ParticleSystem& Make(GameObject& o) {
        auto& ps = o.AddComponent<ParticleSystem>();
        // Clearing the flag comes too late for the component just added, hence the stop on the
        // next line.
        ps.playOnAwake = false;
        ps.Stop(true);  // it played on being added
        ps.emissionRate = 0;
        ps.startLifetime = {10, 10};
        return ps;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step: 0.3 s is 19.2 steps and runs 19.
        for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5f); ++i) world.Tick(kStep);
    }
};

TEST(ParticleSystemTest, EmitsAtItsRateWhilePlaying) {
    Sparks s;
    s.ps.emissionRate = 32;
    s.ps.duration = 10;
    s.ps.Play();
    s.Run(1.0f);
    // 32 per second for 64 steps is one particle every second step.
    EXPECT_EQ(s.ps.particleCount(), 32);
    s.ps.Stop();
    s.Run(1.0f);
    EXPECT_EQ(s.ps.particleCount(), 32);  // stopped emitting, the living play out
    EXPECT_FALSE(s.ps.isEmitting());
    EXPECT_TRUE(s.ps.isPlaying());
}

TEST(ParticleSystemTest, BurstsFireAtTheirTimesInEveryLoop) {
    // The lifetime of 10 s outlasts each run, so expected counts all particles fired so far. With
    // a burst at 0.25 s and a run of 2.5 s, it fires at 0.25, 1.25 and 2.25, giving 15. Three
    // cycles from 0 fire at 0, 0.25 and 0.5; a run of 0.3 s reaches only two of them, giving 10.
    struct Case {
        float time;
        int cycles;
        float interval;
        float run;
        int expected;
    };
    // A 1 s looping system with one burst of 5.
    const Case cases[] = {
        {0.0f, 1, 0.0f, 0.5f, 5},    // at the start: in the first step
        {0.75f, 1, 0.0f, 0.5f, 0},   // not yet
        {0.75f, 1, 0.0f, 1.0f, 5},   // once in the first second
        {0.25f, 1, 0.0f, 2.5f, 15},  // again every loop
        {0.0f, 3, 0.25f, 0.6f, 15},  // three cycles a quarter second apart
        {0.0f, 3, 0.25f, 0.3f, 10},
    };
    for (const Case& c : cases) {
        Sparks s;
        s.ps.duration = 1;
        s.ps.bursts = {{c.time, 5, c.cycles, c.interval}};
        s.ps.Play();
        s.Run(c.run);
        EXPECT_EQ(s.ps.particleCount(), c.expected) << "burst at " << c.time << " after " << c.run << " s";
    }
}

TEST(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndItsParticles) {
    Sparks s;
    s.ps.looping = false;
    s.ps.duration = 1;
    s.ps.emissionRate = 16;
    s.ps.startLifetime = {0.5f, 0.5f};
    s.ps.Play();
    s.Run(1.0f);
    // The cycle ends at 1 s, but particles born in its last half second are still alive, and the
    // system counts as playing until they are gone. None can outlive 1.5 s.
    EXPECT_FALSE(s.ps.isEmitting());
    EXPECT_TRUE(s.ps.isPlaying());
    EXPECT_GT(s.ps.particleCount(), 0);
    s.Run(0.5f);
    EXPECT_EQ(s.ps.particleCount(), 0);
    EXPECT_FALSE(s.ps.isPlaying());
    // Play again starts a fresh cycle.
    s.ps.Play();
    s.Run(0.25f);
    // 16 per second for 0.25 s gives 4; a cycle left at its end would emit none.
    EXPECT_EQ(s.ps.particleCount(), 4);
}

TEST(ParticleSystemTest, StopWithClearAndClearRemoveParticlesAtOnce) {
    Sparks s;
    // Emit works without Play, and the living particles alone make the system count as playing.
    s.ps.Emit(7);
    EXPECT_EQ(s.ps.particleCount(), 7);
    EXPECT_TRUE(s.ps.isPlaying());
    s.ps.Clear();
    EXPECT_EQ(s.ps.particleCount(), 0);
    s.ps.Play();
    s.ps.Emit(3);
    s.ps.Stop(true);
    EXPECT_EQ(s.ps.particleCount(), 0);
    EXPECT_FALSE(s.ps.isPlaying());
}

TEST(ParticleSystemTest, PlayWhilePlayingKeepsTheCycleAndPauseFreezes) {
    Sparks s;
    s.ps.duration = 4;
    s.ps.emissionRate = 8;
    s.ps.Play();
    s.Run(0.5f);
    const float t = s.ps.time();
    // A second Play must not restart the cycle, so the time stays at t. After a pause, Play
    // continues from that same time, which is why the last check expects t + 0.5.
    s.ps.Play();
    EXPECT_FLOAT_EQ(s.ps.time(), t);
    s.ps.Pause();
    const int count = s.ps.particleCount();
    s.Run(1.0f);
    EXPECT_EQ(s.ps.particleCount(), count);
    EXPECT_FLOAT_EQ(s.ps.time(), t);
    s.ps.Play();  // resumes
    s.Run(0.5f);
    EXPECT_FLOAT_EQ(s.ps.time(), t + 0.5f);
}

TEST(ParticleSystemTest, PlaysOnActivationWhenPlayOnAwake) {
    World world;
    GameObject& o = world.CreateObject("Effect");
    // Deactivated before the component is added, so that adding it does not start it. Activation
    // then starts playback at once, without a tick in between.
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    world.Tick(kStep);
    EXPECT_FALSE(ps.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each call builds a new world, so equal results can come only from the seed. Positions are
    // compared exactly, as the same steps on the same numbers give the same floats.
    auto run = [](std::uint32_t seed) {
        Sparks s;
        s.ps.randomSeed = seed;
        s.ps.shape = ParticleShape::Sphere;
        s.ps.startSpeed = {1, 3};
        s.ps.emissionRate = 20;
        s.ps.Play();
        s.Run(1.0f);
        std::vector<vec3> out;
        for (const Particle& p : s.ps.particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystemTest, AFixedSeedRepeatsEveryShowingAndNoSeedVariesThem) {
    // Seed 0 stands for no fixed seed and must differ between showings, while 11 must repeat.
    for (std::uint32_t seed : {0u, 11u}) {
        Sparks s;
        s.ps.randomSeed = seed;
        s.ps.shape = ParticleShape::Point;
        s.ps.bursts = {{0, 3, 1, 0}};
        // Stop(true) removes the old particles and ends the cycle, so Play begins a new one. One
        // step is enough for the burst at time 0 to fire.
        auto show = [&] {
            s.ps.Stop(true);
            s.ps.Play();
            s.Run(1.0f / 64);
            std::vector<vec3> v;
            for (const Particle& p : s.ps.particles()) v.push_back(p.velocity);
            return v;
        };
        const auto first = show();
        const auto second = show();
        ASSERT_EQ(first.size(), 3u);
        if (seed == 0) {
            EXPECT_NE(first, second);
        } else {
            EXPECT_EQ(first, second);
        }
    }
}

TEST(ParticleSystemTest, GravityAndSpeedMoveParticles) {
    Sparks s;
    s.ps.shape = ParticleShape::Cone;
    // No angle and no radius leave the cone without spread, so the particle starts at the origin
    // and heads along +z.
    s.ps.shapeAngle = 0;
    s.ps.shapeRadius = 0;
    s.ps.startSpeed = {2, 2};
    s.ps.gravityModifier = 1;
    s.ps.Emit(1);
    s.Run(0.5f);
    const Particle& p = s.ps.particles().front();
    // Straight along +z at 2 per second, falling under gravity (semi-implicit steps).
    EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
    // The exact fall is 1.226. Updating velocity before position adds g * t * step / 2, about
    // 0.038 here, which the tolerance of 0.05 covers.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_LT(p.velocity.y, -4.8f);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheObjectAndWorldParticlesStay) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        Sparks s;
        s.ps.simulationSpace = space;
        s.ps.startSpeed = {0, 0};
        s.ps.shapeRadius = 0;
        s.ps.Emit(1);
        // The object moves after the particle was emitted and no tick follows, so the difference
        // comes only from how the stored position is read.
        s.object.transform().SetPosition({5, 0, 0});
        const vec3 at = s.ps.WorldPositionOf(s.ps.particles().front());
        EXPECT_EQ(at, space == ParticleSpace::Local ? vec3(5, 0, 0) : vec3(0, 0, 0));
    }
}

TEST(ParticleSystemTest, ColourAndSizeFollowTheirKeysOverLife) {
    Sparks s;
    s.ps.startColor = {1, 0.5f, 1, 1};
    s.ps.startSize = {2, 2};
    s.ps.startLifetime = {1, 1};
    s.ps.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 0}}};
    s.ps.sizeOverLifetime = {{0.5f, 1}, {1, 0}};
    s.ps.Emit(1);
    // At 0.75 of its life the particle is three quarters from the first colour key to the second:
    // red is 1 * 0.25, green 0.5 * 1 and alpha 0.25. Size is halfway between its keys, 0.5, times
    // the start size of 2.
    s.Run(0.75f);
    const Particle& p = s.ps.particles().front();
    const Color c = s.ps.ColorOf(p);
    EXPECT_NEAR(c.r, 0.25f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.25f, 1e-5f);
    EXPECT_NEAR(s.ps.SizeOf(p), 1.0f, 1e-5f);
}

TEST(ParticleSystemTest, KeysBlendLinearlyAndHoldBeyondTheEnds) {
    // Two keys at 0.6 make a jump: 0.4 blends 2 and 4 into 3, while 0.8 blends 10 and 0 into 5.
    const std::vector<FloatKey> keys = {{0.2f, 2}, {0.6f, 4}, {0.6f, 10}, {1.0f, 0}};
    const std::pair<float, float> cases[] = {{0.0f, 2}, {0.2f, 2}, {0.4f, 3},
                                             {0.8f, 5}, {1.0f, 0}, {2.0f, 0}};
    for (auto [t, expected] : cases) EXPECT_NEAR(EvaluateFloatKeys(keys, t), expected, 1e-5f) << "t = " << t;
    // No keys give 1 and white, which leave the start size and colour unchanged when multiplied.
    EXPECT_EQ(EvaluateFloatKeys({}, 0.3f), 1.0f);
    EXPECT_EQ(EvaluateColorKeys({}, 0.3f), Color::White());
}

TEST(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    Sparks s;
    s.ps.maxParticles = 10;
    s.ps.Emit(50);
    // The request is cut to the free room, not refused as a whole.
    EXPECT_EQ(s.ps.particleCount(), 10);
}

TEST(ParticleSystemTest, AnInactiveSystemDoesNotAdvance) {
    Sparks s;
    s.ps.emissionRate = 64;
    s.ps.Play();
    s.Run(0.25f);
    const int count = s.ps.particleCount();
    s.object.SetActive(false);
    s.Run(0.25f);
    // Had it kept running, another 16 particles would have been emitted.
    EXPECT_EQ(s.ps.particleCount(), count);
}

}  // namespace
}  // namespace wb::test
