/*
 * Creates tweens on transforms, colours and floats and advances them once per tween stage. Start
 * puts a new state in _added; the next OnTweenStage moves it to _tweens, steps it and finally
 * erases the states marked killed. Step waits out the delay, calls onStart once, then passes eased
 * progress to apply. Tweens that begin from the current value read it in onStart into a shared
 * holder that apply reads later, so onStart has to come first, and looping cycles reuse the same
 * start value.
 */
#include "engine/tween/tween_system.h"

#include <cmath>

namespace wb {

namespace {

std::shared_ptr<TweenState> NewState(Ref<Object> target, float duration, std::function<void(float)> apply,
                                     std::function<void()> onStart) {
    auto s = std::make_shared<TweenState>();
    // Read before the move below empties target. The flag tells a tween that never had a target,
    // which runs on its own, from one whose target has died.
    s->hasTarget = static_cast<bool>(target);
    s->target = std::move(target);
    s->duration = duration < 0 ? 0 : duration;
    s->apply = std::move(apply);
    s->onStart = std::move(onStart);
    return s;
}

// A spring that swings `vibrato` times over the tween and settles at 0.
float PunchWave(float p, int vibrato, float elasticity) {
    // The sine makes `vibrato` half-waves, every second one negative and scaled by elasticity;
    // with elasticity 0 the swing stays on the punch side. For vibrato 2, elasticity 0.5 and p =
    // 0.75 the wave is -1, the swing -0.5 and the result -0.5 * 0.25 = -0.125.
    const float wave = std::sin(p * glm::pi<float>() * static_cast<float>(std::max(1, vibrato)));
    const float swing = wave < 0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
    return swing * (1 - p);
}

// A repeatable pseudo-random unit-range value for shake step k.
float Hash01(unsigned seed, unsigned k, unsigned axis) {
    // Unsigned arithmetic wraps, so the same seed, step and axis give the same value.
    unsigned x = seed * 747796405u + k * 2891336453u + axis * 277803737u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // 24 bits fit a float exactly; 0 maps to -1 and 0xffffff to 1.
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff) * 2.0f - 1.0f;
}

}  // namespace

Tween TweenSystem::Start(Ref<Object> target, float duration, std::function<void(float)> apply,
                         std::function<void()> onStart) {
    auto s = NewState(std::move(target), duration, std::move(apply), std::move(onStart));
    // Queued rather than put in _tweens, since a callback may start a tween while OnTweenStage is
    // walking that list.
    _added.push_back(s);
    return Tween(s);
}

void TweenSystem::OnTweenStage(World& world) {
    if (!_added.empty()) {
        _tweens.insert(_tweens.end(), _added.begin(), _added.end());
        _added.clear();
    }
    const Time& time = world.time();
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        TweenState& t = *_tweens[i];
        // A callback of an earlier tween in this pass may have killed this one. It stays in the
        // list until the loop is over, so the indices hold.
        if (t.killed) continue;
        Step(t, t.realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& t) { return t->killed; });
}

void TweenSystem::Step(TweenState& t, float dt) {
    // Tested before the pause, so a paused tween whose target is gone is still removed.
    if (t.hasTarget && !t.target) {
        t.killed = true;  // the target is gone: end quietly
        return;
    }
    if (t.paused) return;
    if (t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        // With a delay of 0.5, 0.49 already waited and a dt of 0.02, the tween itself starts with
        // 0.01.
        dt = t.delayElapsed - t.delay;  // the rest of the frame counts
    }
    // Start values are read here, after the delay, so changes made to the target while waiting are
    // taken into account.
    if (!t.started) {
        t.started = true;
        if (t.onStart) t.onStart();
    }
    t.elapsed += dt;
    // One pass per cycle, so a long frame can finish several. With duration 0.2, elapsed 0.5 and
    // endless loops, two cycles end, 0.1 remains and apply is called once with p = 0.5 before
    // easing.
    for (;;) {
        const bool finished = t.duration <= 0 || t.elapsed >= t.duration;
        float p = t.duration <= 0 ? 1.0f : std::min(t.elapsed / t.duration, 1.0f);
        // Flipped before easing, so the way back retraces the same curve in reverse.
        if (t.loopType == LoopType::Yoyo && t.cycle % 2 == 1) p = 1 - p;
        if (!finished) {
            if (t.apply) t.apply(Evaluate(t.ease, p));
            return;
        }
        ++t.cycle;
        if (t.loops >= 0 && t.cycle >= t.loops) {
            if (t.apply) t.apply(Evaluate(t.ease, p));
            // Marked before onComplete, so the handle already reads as inactive inside the
            // callback and a Kill there does nothing.
            t.killed = true;
            if (t.onComplete) t.onComplete();
            return;
        }
        // The excess carries into the next cycle, so loops keep their period whatever the frame
        // rate.
        t.elapsed = t.duration <= 0 ? 0 : t.elapsed - t.duration;
        // Without this return an endless zero-length tween would never leave the loop. A finite
        // count also takes one frame per cycle.
        if (t.duration <= 0) {
            if (t.apply) t.apply(Evaluate(t.ease, p));
            return;  // a zero-length endless loop runs one cycle a frame
        }
    }
}

// ---- transform tweens -------------------------------------------------------

Tween TweenSystem::DoMove(Transform& tr, vec3 to, float duration) {
    // The two lambdas are stored separately; the shared pointer lets apply see what onStart wrote.
    // The mix is not clamped, so Back and Elastic go past the target.
    auto from = std::make_shared<vec3>();
    Ref<Transform> t(tr);
    return Start(
        Ref<Object>(&tr), duration, [t, from, to](float e) { if (t) t->SetPosition(glm::mix(*from, to, e)); },
        [t, from] { if (t) *from = t->position(); });
}

Tween TweenSystem::DoLocalMove(Transform& tr, vec3 to, float duration) {
    auto from = std::make_shared<vec3>();
    Ref<Transform> t(tr);
    return Start(
        Ref<Object>(&tr), duration, [t, from, to](float e) { if (t) t->SetLocalPosition(glm::mix(*from, to, e)); },
        [t, from] { if (t) *from = t->localPosition(); });
}

namespace {
// Interpolates two orientations: along the shorter arc, or through the
// Euler angles as numbers.
quat Interpolate(const quat& from, const quat& to, const vec3& fromEuler, const vec3& toEuler, float e,
                 RotateMode mode) {
    // Going from 350 to 10 degrees about one axis runs back through 180 here but turns only 20
    // degrees on the shorter arc. Going from 0 to 360 makes a full turn here and no movement
    // there.
    if (mode == RotateMode::Euler) return QuatFromEuler(glm::mix(fromEuler, toEuler, e));
    quat target = to;
    // q and -q are the same orientation; a negative dot product means the other sign is nearer.
    if (glm::dot(from, target) < 0) target = -target;
    return glm::normalize(glm::slerp(from, target, e));
}
}  // namespace

Tween TweenSystem::DoRotate(Transform& tr, quat to, float duration, RotateMode mode) {
    // A quaternion cannot express full turns, so Euler mode falls back to Shortest.
    return DoRotate(tr, EulerFromQuat(to), duration, mode == RotateMode::Euler ? RotateMode::Shortest : mode);
}

Tween TweenSystem::DoLocalRotate(Transform& tr, quat to, float duration, RotateMode mode) {
    return DoLocalRotate(tr, EulerFromQuat(to), duration, mode == RotateMode::Euler ? RotateMode::Shortest : mode);
}

Tween TweenSystem::RotateTween(Transform& tr, vec3 eulerTo, float duration, RotateMode mode, bool local) {
    struct From {
        quat q;
        vec3 euler;
    };
    // Both forms of the start are kept, because Interpolate uses the angles in Euler mode and the
    // quaternion otherwise.
    auto from = std::make_shared<From>();
    Ref<Transform> t(tr);
    const quat to = QuatFromEuler(eulerTo);
    return Start(
        Ref<Object>(&tr), duration,
        [t, from, to, eulerTo, mode, local](float e) {
            if (!t) return;
            const quat q = Interpolate(from->q, to, from->euler, eulerTo, e, mode);
            if (local) {
                t->SetLocalRotation(q);
            } else {
                t->SetRotation(q);
            }
        },
        [t, from, local] {
            if (!t) return;
            from->q = local ? t->localRotation() : t->rotation();
            from->euler = local ? t->localEulerAngles() : t->eulerAngles();
        });
}

Tween TweenSystem::DoRotate(Transform& tr, vec3 eulerTo, float duration, RotateMode mode) {
    return RotateTween(tr, eulerTo, duration, mode, false);
}

Tween TweenSystem::DoLocalRotate(Transform& tr, vec3 eulerTo, float duration, RotateMode mode) {
    return RotateTween(tr, eulerTo, duration, mode, true);
}

Tween TweenSystem::DoScale(Transform& tr, vec3 to, float duration) {
    auto from = std::make_shared<vec3>();
    Ref<Transform> t(tr);
    return Start(
        Ref<Object>(&tr), duration, [t, from, to](float e) { if (t) t->SetLocalScale(glm::mix(*from, to, e)); },
        [t, from] { if (t) *from = t->localScale(); });
}

Tween TweenSystem::DoPunchPosition(Transform& tr, vec3 punch, float duration, int vibrato, float elasticity) {
    auto from = std::make_shared<vec3>();
    Ref<Transform> t(tr);
    // Linear replaces the default OutQuad, which would crowd the swings into the early part. At p
    // = 1 the wave is 0, so the transform returns to its start.
    return Start(
               Ref<Object>(&tr), duration,
               [t, from, punch, vibrato, elasticity](float p) {
                   if (t) t->SetLocalPosition(*from + punch * PunchWave(p, vibrato, elasticity));
               },
               [t, from] { if (t) *from = t->localPosition(); })
        .SetEase(Ease::Linear);
}

Tween TweenSystem::DoPunchScale(Transform& tr, vec3 punch, float duration, int vibrato, float elasticity) {
    auto from = std::make_shared<vec3>();
    Ref<Transform> t(tr);
    return Start(
               Ref<Object>(&tr), duration,
               [t, from, punch, vibrato, elasticity](float p) {
                   // The punch is added to the scale, not multiplied: 0.2 on a scale of 1 with
                   // vibrato 10 gives 1 + 0.2 * 0.95 = 1.19 at p = 0.05.
                   if (t) t->SetLocalScale(*from + punch * PunchWave(p, vibrato, elasticity));
               },
               [t, from] { if (t) *from = t->localScale(); })
        .SetEase(Ease::Linear);
}

Tween TweenSystem::DoPunchRotation(Transform& tr, vec3 punchEuler, float duration, int vibrato, float elasticity) {
    auto from = std::make_shared<quat>();
    Ref<Transform> t(tr);
    return Start(
               Ref<Object>(&tr), duration,
               [t, from, punchEuler, vibrato, elasticity](float p) {
                   // Multiplied on the right, so the punch turns about the axes of the start
                   // orientation. The angles are scaled before conversion, which keeps the result
                   // a pure rotation.
                   if (t) t->SetLocalRotation(*from * QuatFromEuler(punchEuler * PunchWave(p, vibrato, elasticity)));
               },
               [t, from] { if (t) *from = t->localRotation(); })
        .SetEase(Ease::Linear);
}

Tween TweenSystem::DoShakePosition(Transform& tr, vec3 strength, float duration, int vibrato, unsigned seed) {
    auto from = std::make_shared<vec3>();
    Ref<Transform> t(tr);
    // Here vibrato counts steps per second, unlike in the punches: 10 over 0.5 seconds gives 5
    // steps. There is at least one, even for a zero duration.
    const float steps = std::max(1.0f, static_cast<float>(vibrato) * std::max(duration, 0.0f));
    return Start(
               Ref<Object>(&tr), duration,
               [t, from, strength, steps, seed](float p) {
                   if (!t) return;
                   if (p >= 1) {
                       t->SetLocalPosition(*from);
                       return;
                   }
                   // The direction holds for a whole step and then jumps, while the fade by 1 - p
                   // changes with every call. With 5 steps, p = 0.5 gives k = 2.
                   const auto k = static_cast<unsigned>(p * steps);
                   const vec3 dir(Hash01(seed, k, 0), Hash01(seed, k, 1), Hash01(seed, k, 2));
                   t->SetLocalPosition(*from + dir * strength * (1 - p));
               },
               [t, from] { if (t) *from = t->localPosition(); })
        .SetEase(Ease::Linear);
}

// ---- value tweens -------------------------------------------------------------

Tween TweenSystem::DoColor(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                           float duration) {
    // get is called once, when the tween starts; without it the start is a default Color. The
    // callbacks stop with the target, but with a null target whatever they capture must last until
    // the tween ends.
    auto from = std::make_shared<Color>();
    return Start(
        std::move(target), duration, [set, from, to](float e) { if (set) set(Lerp(*from, to, e)); },
        [get, from] { if (get) *from = get(); });
}

Tween TweenSystem::DoFade(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set,
                          float alpha, float duration) {
    auto from = std::make_shared<Color>();
    return Start(
        std::move(target), duration,
        [set, from, alpha](float e) {
            if (!set) return;
            // Red, green and blue are written back from the start colour each time, so changes
            // made to them during the fade are overwritten.
            Color c = *from;
            c.a = from->a + (alpha - from->a) * e;
            set(c);
        },
        [get, from] { if (get) *from = get(); });
}

Tween TweenSystem::DoFloat(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float to,
                           float duration) {
    auto from = std::make_shared<float>(0.0f);
    return Start(
        std::move(target), duration, [set, from, to](float e) { if (set) set(*from + (to - *from) * e); },
        [get, from] { if (get) *from = get(); });
}

Tween TweenSystem::DoFloat(Ref<Object> target, float from, float to, float duration, std::function<void(float)> set) {
    // The start is fixed by the caller, so there is nothing to capture and no onStart.
    return Start(std::move(target), duration, [set, from, to](float e) { if (set) set(from + (to - from) * e); });
}

int TweenSystem::Kill(const Object& target, bool complete) {
    const Object* alias = nullptr;
    // Transform tweens are registered on the Transform, so killing by GameObject has to match that
    // as well. It does not work the other way round.
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) alias = &go->transform();
    int killed = 0;
    // Both lists are searched, so a tween that has not had its first step is ended too.
    for (auto* list : {&_tweens, &_added}) {
        for (auto& t : *list) {
            const Object* o = t->target.get();
            if (t->killed || !o || (o != &target && o != alias)) continue;
            Tween(t).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::KillAll() {
    // Only marks the states, with no completion callbacks; the next removal in OnTweenStage drops
    // them.
    for (auto& t : _tweens) t->killed = true;
    for (auto& t : _added) t->killed = true;
}

}  // namespace wb
