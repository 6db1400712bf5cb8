/*
 * Draws uniform numbers from a Mersenne Twister. The static calls share one generator with a fixed
 * starting seed, so the same draws in the same order repeat from run to run.
 */
#include "engine/core/Random.h"

namespace engine {

float RandomStream::value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_generator);
}

float RandomStream::range(float min, float max) {
    return min + (max - min) * value();
}

int RandomStream::range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(m_generator);
}

RandomStream& Random::shared() {
    static RandomStream s(12345u);
    return s;
}

void Random::seed(std::uint32_t value) {
    shared().seed(value);
}

float Random::value() {
    return shared().value();
}

float Random::range(float min, float max) {
    return shared().range(min, max);
}

int Random::range(int min, int max) {
    return shared().range(min, max);
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        float squared = glm::dot(v, v);
        // Rejecting points outside the unit ball keeps directions even, where the cube's corners
        // would crowd them; the lower bound avoids dividing by nearly zero.
        if (squared > 1e-6f && squared <= 1.0f) return v / std::sqrt(squared);
    }
}

Vector3 Random::insideUnitSphere() {
    // The cube root evens out the volume: a draw of 0.125 gives radius 0.5, the ball holding an
    // eighth of it.
    return onUnitSphere() * std::cbrt(value());
}

} // namespace engine
