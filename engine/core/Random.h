#pragma once
// The shared random generator, seedable so tests and replays are repeatable.
#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(std::uint32_t value);
    // A float in [min, max], both ends included.
    static float range(float min, float max);
    // An int in [min, max): the maximum is excluded, so range(0, size) picks an index of a list.
    static int range(int min, int max);
    // A float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

private:
    static std::mt19937& generator();
};

} // namespace engine
