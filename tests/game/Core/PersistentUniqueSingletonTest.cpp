// One copy for the whole run: the first one met stays, a later copy goes with its whole object.
#include "tests/support/GameWorld.h"

#include "Core/GameConfigurationAccesor.h"
#include "Core/PersistentUniqueSingleton.h"
#include "Events/EventController.h"
#include "TestBed/TestBed.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

TEST(PersistentUniqueSingleton, TheFirstOfTwoInTheFirstSceneStaysAndTheOtherObjectGoesWhole) {
    GameWorld world("persistent");
    ASSERT_TRUE(world.runtime.loadSceneNow("DosControladores"));
    ASSERT_NE(PersistentUniqueSingleton<EventController>::Instance(), nullptr);
    EXPECT_EQ(PersistentUniqueSingleton<EventController>::Instance()->gameObject().name(), "Primero");
    // The copy's object is only marked to go at this point; it is removed when the frame ends, so
    // it still counts.
    EXPECT_EQ(world.countNamed("Segundo"), 1);
    world.frames(1);
    EXPECT_EQ(world.countNamed("Segundo"), 0);
    // The scene's TestBed goes along with the second object, which shows that the whole object is
    // destroyed and not just the controller.
    EXPECT_EQ(world.runtime.findObjectOfType<TestBed>(), nullptr)
        << "every component of the copy goes with it";

    // Loading another scene drops the old one's objects, but the survivor is carried over.
    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    ASSERT_NE(PersistentUniqueSingleton<EventController>::Instance(), nullptr);
    EXPECT_EQ(PersistentUniqueSingleton<EventController>::Instance()->gameObject().name(), "Primero");
}

TEST(PersistentUniqueSingleton, ACopyPlacedInASceneGoesAndTheStartedServiceStays) {
    GameWorld world("startup-copy", coretest::gameDataRoot("startup-copy"), true);
    // The service is created before the scene's objects, so the copy in the scene is the later one
    // and loses.
    ASSERT_TRUE(world.runtime.loadSceneNow("ConCopiaDelAccesor"));
    auto* accesor = PersistentUniqueSingleton<GameConfigurationAccesor>::Instance();
    ASSERT_NE(accesor, nullptr);
    EXPECT_EQ(accesor->gameObject().name(), "GameConfigurationAccesorObject");
    EXPECT_EQ(world.countNamed("Copia"), 1) << "the copy lives to the end of the frame";
    world.frames(1);
    EXPECT_EQ(world.countNamed("Copia"), 0);
    // The second load brings in a new copy, which must go as well while the service keeps its
    // address.
    ASSERT_TRUE(world.runtime.loadSceneNow("ConCopiaDelAccesor"));
    world.frames(1);
    EXPECT_EQ(world.countNamed("Copia"), 0);
    EXPECT_EQ(PersistentUniqueSingleton<GameConfigurationAccesor>::Instance(), accesor);
}
