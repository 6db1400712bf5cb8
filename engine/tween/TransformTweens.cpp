/*
 * Builds the tweens that move, turn, scale, shake and punch a transform. Each pairs a getter and
 * setter with a shape: a function that takes the value found at the start and returns another
 * giving the value at each eased fraction. Straight moves and turns aim at an end value, while
 * shakes and punches follow a path of offsets that leads back to the start.
 */
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::tween {

namespace {

// A tween of one of the transform's values: when it starts it reads the value with get, and
// shape(start) gives the value at each eased fraction, which set applies.
template <class V, class Shape>
Tween transformTween(Transform& t, V (Transform::*get)() const, void (Transform::*set)(const V&),
                     float duration, Shape shape) {
    // The outer function runs when the tween starts, not when it is made, so a tween that waits in
    // a delay or sequence begins from the value the transform has by then. The transform is also
    // passed as the tween's target.
    return Tween(detail::makeTween(
        [&t, get, set, shape]() -> std::function<void(float)> {
            return [&t, set, at = shape((t.*get)())](float f) { (t.*set)(at(f)); };
        },
        duration, &t));
}

auto straight(const Vector3& end) {
    // The fraction is not clamped, so an ease that overshoots goes past the end: from 0 to 10, a
    // fraction of 1.1 gives 11.
    return [end](Vector3 start) { return [start, end](float f) { return start + (end - start) * f; }; };
}

// Euler angles each turning the short way from where the rotation starts.
auto shortTurn(const Vector3& endEuler) {
    return [endEuler](Vector3 start) {
        // From 350 to 10 degrees the turn is +20, not -340, and the angle runs up to 370.
        Vector3 turn(math::deltaAngle(start.x, endEuler.x), math::deltaAngle(start.y, endEuler.y),
                     math::deltaAngle(start.z, endEuler.z));
        return [start, turn](float f) { return start + turn * f; };
    };
}

// Offsets from the start visited at equal steps over the tween; the last one is zero.
class Path {
public:
    explicit Path(std::vector<Vector3> points) : m_points(std::move(points)) {}
    Vector3 at(float fraction) const {
        // With four points a fraction of 0.375 gives step 1.5, halfway from the first point to the
        // second. The clamp keeps overshooting eases on the path.
        float step = std::clamp(fraction, 0.0f, 1.0f) * float(m_points.size());
        // At fraction 1 the step equals the number of points, so the index is held at the last one
        // and the lerp reaches it fully. The path must have at least one point.
        std::size_t i = std::min(std::size_t(step), m_points.size() - 1);
        Vector3 from = i == 0 ? Vector3(0.0f) : m_points[i - 1];
        return math::lerp(from, m_points[i], step - float(i));
    }

private:
    std::vector<Vector3> m_points;
};

int stepCount(int vibrato, float duration) {
    // At least two steps: one swing and the return to zero. This also keeps the paths' division by
    // steps - 1 away from zero. A vibrato of 10 over 0.5 s gives 5.
    return std::max(2, int(float(vibrato) * duration));
}

// The unit direction d limited to the axes the strength moves; fallback when it has none there.
Vector3 onAxes(Vector3 d, const Vector3& strength, const Vector3& fallback) {
    for (int i = 0; i < 3; ++i) {
        if (strength[i] == 0.0f) d[i] = 0.0f;
    }
    // Dropping axes shortens the vector, so it is scaled back to unit length, unless too little is
    // left to divide by.
    float length = glm::length(d);
    return length > 1e-4f ? d / length : fallback;
}

Vector3 randomDirection(const Vector3& strength) {
    Vector3 d = onAxes(Random::onUnitSphere(), strength, Vector3(0.0f));
    // A zero vector marks a draw that lay almost wholly along unmoved axes, and it is drawn again.
    // After eight more tries the diagonal of the moved axes serves instead; with no strength at
    // all the result stays zero and nothing shakes.
    for (int tries = 0; d == Vector3(0.0f) && tries < 8; ++tries)
        d = onAxes(Random::onUnitSphere(), strength, Vector3(0.0f));
    return d == Vector3(0.0f) ? onAxes(Vector3(1.0f), strength, Vector3(0.0f)) : d;
}

// The opposite of d, turned by up to randomness degrees about a random axis.
Vector3 swing(const Vector3& d, float randomness) {
    // The cross product gives an axis at right angles to d. It vanishes when d is zero or parallel
    // to the random vector, and then d is simply reversed.
    Vector3 axis = glm::cross(d, Random::onUnitSphere());
    if (glm::length(axis) < 1e-4f) return -d;
    return math::rotate(math::angleAxis(Random::range(-randomness, randomness), glm::normalize(axis)), -d);
}

Path shakePath(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
               ShakeRandomness mode) {
    int steps = stepCount(vibrato, duration);
    std::vector<Vector3> points;
    Vector3 direction = randomDirection(strength);
    for (int i = 0; i < steps - 1; ++i) {
        // With five steps the four swings have strengths 1, 0.75, 0.5 and 0.25 before the closing
        // zero.
        float decay = fadeOut ? 1.0f - float(i) / float(steps - 1) : 1.0f;
        points.push_back(direction * strength * decay);
        // Harmonic shakes go back and forth along one line. Otherwise the turned direction may
        // leave the moved axes, so it is limited to them again, with plain reversal if nothing
        // remains.
        direction = mode == ShakeRandomness::Harmonic
                        ? -direction
                        : onAxes(swing(direction, randomness), strength, -direction);
    }
    points.push_back(Vector3(0.0f));
    return Path(std::move(points));
}

Path punchPath(const Vector3& punch, float duration, int vibrato, float elasticity) {
    int steps = stepCount(vibrato, duration);
    std::vector<Vector3> points;
    for (int i = 0; i < steps - 1; ++i) {
        float decay = 1.0f - float(i) / float(steps - 1);
        // Odd steps swing to the far side, scaled by elasticity. With five steps, elasticity 1
        // gives 1, -0.75, 0.5, -0.25, 0 times the punch; elasticity 0 only returns to the start
        // between the peaks.
        float side = i % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
        points.push_back(punch * side * decay);
    }
    points.push_back(Vector3(0.0f));
    return Path(std::move(points));
}

// Along a path of offsets from the start; the path is drawn anew each time the tween starts.
template <class MakePath> auto offsets(MakePath makePath) {
    return [makePath](Vector3 start) {
        return [start, path = makePath()](float f) { return start + path.at(f); };
    };
}

// Rotation paths are offsets in Euler degrees about the starting local rotation.
template <class MakePath> auto turns(MakePath makePath) {
    return [makePath](Quaternion start) {
        // The start is on the left, so the offset turns about the object's own axes.
        return [start, path = makePath()](float f) { return Quaternion(start * math::euler(path.at(f))); };
    };
}

} // namespace

Tween move(Transform& t, const Vector3& end, float duration) {
    return transformTween(t, &Transform::position, &Transform::setPosition, duration, straight(end));
}
Tween localMove(Transform& t, const Vector3& end, float duration) {
    return transformTween(t, &Transform::localPosition, &Transform::setLocalPosition, duration,
                          straight(end));
}
Tween scale(Transform& t, const Vector3& end, float duration) {
    return transformTween(t, &Transform::localScale, &Transform::setLocalScale, duration, straight(end));
}
Tween rotate(Transform& t, const Vector3& endEuler, float duration) {
    return transformTween(t, &Transform::eulerAngles, &Transform::setEulerAngles, duration,
                          shortTurn(endEuler));
}
Tween localRotate(Transform& t, const Vector3& endEuler, float duration) {
    return transformTween(t, &Transform::localEulerAngles, &Transform::setLocalEulerAngles, duration,
                          shortTurn(endEuler));
}

Tween shakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode) {
    // The arguments are captured by value because the path is made when the tween starts, after
    // this call has returned.
    return transformTween(t, &Transform::localPosition, &Transform::setLocalPosition, duration, offsets([=] {
                              return shakePath(duration, strength, vibrato, randomness, fadeOut, mode);
                          }));
}
Tween shakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode) {
    return transformTween(t, &Transform::localRotation, &Transform::setLocalRotation, duration, turns([=] {
                              return shakePath(duration, strength, vibrato, randomness, fadeOut, mode);
                          }));
}

Tween punchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return transformTween(t, &Transform::localPosition, &Transform::setLocalPosition, duration,
                          offsets([=] { return punchPath(punch, duration, vibrato, elasticity); }));
}
Tween punchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    // The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.2 peaks at
    // 1.2.
    return transformTween(t, &Transform::localScale, &Transform::setLocalScale, duration,
                          offsets([=] { return punchPath(punch, duration, vibrato, elasticity); }));
}
Tween punchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return transformTween(t, &Transform::localRotation, &Transform::setLocalRotation, duration,
                          turns([=] { return punchPath(punch, duration, vibrato, elasticity); }));
}

} // namespace engine::tween
