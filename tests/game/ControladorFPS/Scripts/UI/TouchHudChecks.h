#pragma once
// What the touch HUD's tests check a vector with.
#include "tests/support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace playertest {

inline void expectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace playertest
