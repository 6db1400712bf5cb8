#pragma once
// Tweens: a value driven from where it is to an end value over time, through a getter and a
// setter, with an ease, loops, a delay and callbacks; and sequences of tweens.
//
//   tween::shakeRotation(*icon, 1.0f, {0, 0, 20}).setEase(Ease::OutExpo).onComplete([icon] {
//       icon->setLocalRotation(Quaternion::identity());
//   });
//
// - A tween made during a frame first advances at that frame's tween step. It reads its start
//   value when it starts (after its delay) and keeps it across its loops.
// - Tweens advance by Time::deltaTime, so they stop at time scale 0; setUpdate(true) makes one
//   advance by the real frame time instead.
// - A tween dies with its target: once the target is destroyed it is killed and none of its
//   callbacks run. Tween::kill(target) finds the tweens on the target and the sequences
//   that hold one.
// - On completion a tween calls onComplete, then onKill, and is gone. A gone tween's handle
//   reads inactive, and a routine awaiting it (co_await tween) resumes, whether it completed
//   or was killed.
// - Inside a sequence a tween plays its delay, loops and ease within its place in the
//   sequence; its onComplete runs when the sequence passes its end going forward. Only the
//   sequence is controlled (kill, pause, play); it ends, and its tweens with it, as a whole.
// - The default ease is OutQuad for tweens and Linear for sequences.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};
// The eased fraction for t in [0, 1]: 0 at 0 and 1 at 1; elastic and back overshoot between.
float evaluate(Ease ease, float t);

enum class LoopType {
    Restart, // each loop plays again from the start
    Yoyo,    // every other loop plays backward
};

namespace detail {
class TweenCore;
// A tween on target over duration seconds; start() runs when it starts and returns the
// function that applies an eased fraction.
using TweenStart = std::function<std::function<void(float)>()>;
std::shared_ptr<TweenCore> makeTween(TweenStart start, float duration, const Object* target);

template <class T> T lerpValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
inline Color lerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace detail

// The settings and controls shared by tweens and sequences. A handle: copies control the same
// tween, and a default-made handle controls nothing and reads inactive.
template <class Self> class TweenControls {
public:
    Self& setEase(Ease ease);
    // loops: how many times it plays; -1 without end.
    Self& setLoops(int loops, LoopType type = LoopType::Restart);
    Self& setDelay(float seconds);
    // True: advance by the real frame time, ignoring the time scale.
    Self& setUpdate(bool unscaledTime);
    // The object whose death kills the tween and that Tween::kill(target) finds.
    Self& setTarget(const Object* target);
    // Each callback is skipped once its owner, if given, is destroyed.
    Self& onComplete(std::function<void()> callback, const Object* owner = nullptr);
    Self& onUpdate(std::function<void()> callback, const Object* owner = nullptr);
    Self& onKill(std::function<void()> callback, const Object* owner = nullptr);

    // Ends the tween; with complete, first sets it to its end and runs onComplete.
    void kill(bool complete = false);
    void pause();
    void play();
    // Not yet completed nor killed.
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;

    // Resumes the routine once the tween has completed or been killed (tested once a frame,
    // as waitUntil is).
    Wait operator co_await() const;

    const std::shared_ptr<detail::TweenCore>& core() const { return m_core; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> m_core;
};

class Sequence;

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // Tweens a value of type T (float, Vector2, Vector3, Vector4 or Color) from getter() to end.
    template <class T>
    static Tween to(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                    const Object* target = nullptr) {
        return Tween(detail::makeTween(
            [getter = std::move(getter), setter = std::move(setter), end]() -> std::function<void(float)> {
                T start = getter();
                return [setter, start, end](float t) { setter(detail::lerpValue(start, end, t)); };
            },
            duration, target));
    }

    static Sequence sequence();

    using TweenControls::kill;
    // Kills the tweens whose target is target, and the sequences holding one; returns how many.
    static int kill(const Object* target, bool complete = false);
};

// Tweens are set up (ease, loops, delay) before they are added; a sequence takes no more once
// it has started.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // Adds a tween at the end of the sequence so far.
    Sequence& append(const Tween& tween);
    // Adds a tween at the start of the last thing added.
    Sequence& join(const Tween& tween);
    // Adds a tween at atPosition seconds from the start.
    Sequence& insert(float atPosition, const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback, const Object* owner = nullptr);

    // A sequence is added to another sequence as a tween.
    operator Tween() const { return Tween(m_core); }
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

// Transform shortcuts, on the transform as target. Rotations are Euler degrees, each angle
// turning the short way.
namespace tween {

enum class ShakeRandomness {
    Full,     // each shake turns away from the last by up to randomness degrees
    Harmonic, // the shakes swing to alternate sides of one random direction
};

Tween move(Transform& transform, const Vector3& end, float duration);
Tween localMove(Transform& transform, const Vector3& end, float duration);
Tween scale(Transform& transform, const Vector3& end, float duration);
Tween rotate(Transform& transform, const Vector3& endEuler, float duration);
Tween localRotate(Transform& transform, const Vector3& endEuler, float duration);

// Shakes about the local position or rotation and ends where it started: vibrato shakes a
// second, each up to strength per axis, shrinking to nothing when fadeOut is set.
Tween shakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full);
Tween shakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full);

// Pushes the local value by punch, then springs back past the start and settles there:
// vibrato swings a second, each back-swing elasticity (0..1) times as far as the push.
Tween punchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween punchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween punchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

} // namespace tween

} // namespace engine
