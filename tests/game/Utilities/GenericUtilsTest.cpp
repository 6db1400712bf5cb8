#include "Utilities/GenericUtils.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>

TEST(GenericUtils, ShuffleDrawsNothingForShortListsAndIsUniform) {
    // A list under two elements leaves the shared generator where it was.
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{7}}) {
        engine::Random::seed(99);
        GenericUtils::Shuffle(list);
        float next = engine::Random::value();
        engine::Random::seed(99);
        EXPECT_EQ(next, engine::Random::value()) << list.size() << " elements";
    }
    // Every order of three elements comes up equally often: a shuffle that draws j from the
    // whole list, or never leaves an element in place, does not.
    engine::Random::seed(1);
    std::map<std::vector<int>, int> seen;
    const int kRounds = 60000;
    for (int i = 0; i < kRounds; ++i) {
        std::vector<int> list{0, 1, 2};
        GenericUtils::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen)
        EXPECT_NEAR(double(count) / kRounds, 1.0 / 6.0, 0.01);
}

TEST(GenericUtils, RandomVectorDrawsXThenYThenZWithinRange) {
    engine::Random::seed(5);
    engine::Vector3 v = GenericUtils::RandomVector3(2.0f, 3.0f);
    engine::Random::seed(5);
    float x = engine::Random::range(2.0f, 3.0f), y = engine::Random::range(2.0f, 3.0f);
    float z = engine::Random::range(2.0f, 3.0f);
    EXPECT_EQ(v, engine::Vector3(x, y, z));
    for (int i = 0; i < 100; ++i) {
        engine::Vector3 w = GenericUtils::RandomVector3(4.0f);
        EXPECT_TRUE(w.x >= 0 && w.x <= 4 && w.y >= 0 && w.y <= 4 && w.z >= 0 && w.z <= 4);
    }
    EXPECT_EQ(GenericUtils::SetAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}
