// The legacy advertising component keeps its first instance for the run and removes the
// whole object of any later one.
#include "Scripts/Publicidad/Publicidad.h"
#include "GameTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

TEST(Publicidad, TheFirstInstanceStaysAndALaterOnesObjectGoes) {
    game::registerTypes(); // the scenes of later tests need the data names
    engine::Runtime runtime;
    Publicidad& first = runtime.createObject("Publicidad").addComponent<Publicidad>();
    engine::GameObject& later = runtime.createObject("OtraPublicidad");
    later.addComponent<Publicidad>();
    engine::Ref<engine::GameObject> laterRef(&later);
    runtime.frame(1.0f / 60.0f);
    EXPECT_EQ(Publicidad::publicidad.get(), &first);
    EXPECT_FALSE(laterRef);
}
