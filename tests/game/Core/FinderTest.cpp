/*
 * Puts the same component on an inactive object and then on an active one, and checks that both
 * the single search and the list return only the active one.
 */
#include "tests/support/GameWorld.h"

#include "Core/Finder.h"
#include "TestBed/TestBed.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

TEST(Finder, SeesOnlyActiveObjects) {
    GameWorld world("finder");
    auto& hidden = world.runtime.createObject("oculto");
    hidden.addComponent<TestBed>();
    hidden.setActive(false);
    EXPECT_EQ(BrevantGames::Core::Finder::AnyByType<TestBed>(), nullptr);
    EXPECT_TRUE(BrevantGames::Core::Finder::AllByType<TestBed>().empty());

    // The hidden object still exists here, so a list of one shows it is skipped.
    auto& shown = world.runtime.createObject("visible");
    TestBed& bed = shown.addComponent<TestBed>();
    EXPECT_EQ(BrevantGames::Core::Finder::AnyByType<TestBed>(), &bed);
    EXPECT_EQ(BrevantGames::Core::Finder::AllByType<TestBed>(), std::vector<TestBed*>{&bed});
}
