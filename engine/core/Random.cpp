/*
 * Draws numbers and sphere points from one generator with a fixed initial seed, so the same calls
 * give the same results.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 g(12345u);
    return g;
}

void Random::seed(std::uint32_t value) {
    generator().seed(value);
}

float Random::value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        float squared = glm::dot(v, v);
        // Rejecting the cube's corners keeps directions evenly spread.
        if (squared > 1e-6f && squared <= 1.0f) return v / std::sqrt(squared);
    }
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly.
    return onUnitSphere() * std::cbrt(value());
}

} // namespace engine
