#include "engine/tween/Tween.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f; // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolic arcs, each lower than the last.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [&](float center, float top) { return n * (t - center / d) * (t - center / d) + top; };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// Swings of amplitude 1 that grow toward the end.
float inElastic(float t, float period) {
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - period / 4.0f) * 2.0f * kPi / period);
}

// The in form of each family of eases, in the order of Ease. In-out elastic swings with a
// longer period and in-out back overshoots further, as the usual curves do.
float in(int family, float t, bool inOut) {
    switch (family) {
    case 0:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case 1:
    case 2:
    case 3:
    case 4:
        return power(t, family + 1);
    case 5:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case 6:
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case 7:
        return inElastic(t, inOut ? 0.45f : 0.3f);
    case 8: {
        float s = inOut ? kBackInOut : kBack;
        return (s + 1.0f) * t * t * t - s * t * t;
    }
    default:
        return 1.0f - outBounce(1.0f - t);
    }
}

} // namespace

float evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    int family = (int(ease) - 1) / 3;
    auto curve = [family, inOut = (int(ease) - 1) % 3 == 2](float x) { return in(family, x, inOut); };
    switch ((int(ease) - 1) % 3) {
    case 0:
        return curve(t);
    case 1:
        return 1.0f - curve(1.0f - t);
    default:
        return t < 0.5f ? curve(2.0f * t) / 2.0f : 1.0f - curve(2.0f - 2.0f * t) / 2.0f;
    }
}

} // namespace engine
