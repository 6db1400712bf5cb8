/*
 * One follower is taken through activation, pause, disabling, the open end and a looped replay in
 * a single simulated world. The stages share that object and its position, so their order matters.
 */
#include "AnimWorld.h"

#include "engine/anim/SplineFollower.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SplineFollower, PlaysPausesResumesAndStopsAtTheEndOfAnOpenPath) {
    animtest::World world("spline");
    GameObject& spider = world.runtime.createObject("spider");
    // Inactive while path, speed and loop are set, so that playing on awake finds them in place.
    spider.setActive(false);
    auto& follower = spider.addComponent<SplineFollower>();
    follower.path = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    follower.speed = 10.0f;
    follower.loop = false;
    spider.setActive(true);
    EXPECT_TRUE(follower.isPlaying()) << "it plays on awake";
    world.frames(30);
    EXPECT_NEAR(spider.transform().position().x, 5.0f, 0.05f) << "constant speed along the path";
    EXPECT_NEAR(spider.transform().forward().x, 1.0f, 1e-3f) << "facing the way it goes";

    follower.pause();
    world.frames(30);
    EXPECT_FALSE(follower.isPlaying());
    EXPECT_NEAR(spider.transform().position().x, 5.0f, 0.05f);
    // Resumed first, so that being disabled is the one thing left to hold it still.
    follower.resume();
    follower.setEnabled(false);
    world.frames(30);
    EXPECT_FALSE(follower.isPlaying()) << "a disabled follower is not playing";
    EXPECT_NEAR(spider.transform().position().x, 5.0f, 0.05f);

    follower.setEnabled(true);
    EXPECT_TRUE(follower.isPlaying());
    // Thirty frames covered 5 units at speed 10, so the remaining 15 need about 90 of these 120.
    world.frames(120);
    EXPECT_FALSE(follower.isPlaying()) << "an open path ends";
    EXPECT_NEAR(spider.transform().position().x, 20.0f, 1e-3f);

    follower.loop = true;
    follower.play();
    world.frames(300);
    EXPECT_TRUE(follower.isPlaying()) << "a closed path goes round";
}
