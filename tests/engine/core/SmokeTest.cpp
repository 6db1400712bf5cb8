/*
 * One frame on a default-built Runtime must raise frameCount to 1.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

TEST(Runtime, RunsFrames) {
    engine::Runtime runtime;
    runtime.frame(0.1f);
    EXPECT_EQ(runtime.clock().frameCount, 1);
}
