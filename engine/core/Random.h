#pragma once
// The shared random generator, seedable so tests and replays are repeatable.
#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

// A generator with a sequence of its own, for draws that must not move the shared one: the
// look of the picture, which must not change a seeded match's choices.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = 12345u) : m_generator(seed) {}
    void seed(std::uint32_t value) { m_generator.seed(value); }
    // A float in [min, max], both ends included.
    float range(float min, float max);
    // An int in [min, max): the maximum is excluded.
    int range(int min, int max);
    // A float in [0, 1].
    float value();

private:
    std::mt19937 m_generator;
};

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
    static RandomStream& shared();
};

} // namespace engine
