#pragma once
// Small helpers that know nothing of the game.
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <utility>
#include <vector>

class GenericUtils {
public:
    // Each axis drawn uniformly in [0, max], in the order x, y, z.
    static engine::Vector3 RandomVector3(float max);
    // Each axis drawn uniformly in [min, max], in the order x, y, z.
    static engine::Vector3 RandomVector3(float min, float max);
    static engine::Color SetAlpha(engine::Color c, float a);

    // Forward Fisher-Yates on the shared generator; a list under two elements draws nothing.
    template <class T> static void Shuffle(std::vector<T>& list) {
        int n = int(list.size());
        for (int i = 0; i < n - 1; ++i) {
            int j = engine::Random::range(i, n);
            std::swap(list[i], list[j]);
        }
    }
};
