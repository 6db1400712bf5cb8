// The privacy-options button: hidden at creation, shown once the SDK has initialised only to
// the users the consent API asks it for, and harmless when its scene is gone by then.
#include "Ads/OpcionesDePrivacidad.h"
#include "GameTypes.h"
#include "tests/support/AdsWorld.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using adstest::AdsWorld;

namespace {

OpcionesDePrivacidad& button(AdsWorld& world, engine::GameObject*& shown) {
    shown = &world.runtime.createObject("BotonPrivacidad");
    engine::GameObject& object = world.runtime.createObject("Privacidad");
    object.setActive(false);
    auto& opciones = object.addComponent<OpcionesDePrivacidad>();
    opciones.privacyOptionsButton = shown;
    object.setActive(true);
    return opciones;
}

} // namespace

TEST(OpcionesDePrivacidad, TheButtonShowsAfterInitialisationOnlyWhenTheConsentApiAsksForIt) {
    game::registerTypes(); // the scenes of later tests need the data names
    struct Case {
        const char* name;
        bool required;
        bool createdAfterInitialisation;
    };
    for (Case c : {Case{"required", true, false}, Case{"not required", false, false},
                   Case{"required, scene opened after initialisation", true, true}}) {
        SCOPED_TRACE(c.name);
        sdk::ads::SimulationSettings settings;
        settings.consent.privacyOptionsRequired = c.required;
        AdsWorld world(settings);
        if (c.createdAfterInitialisation) world.initialise();
        engine::GameObject* shown = nullptr;
        OpcionesDePrivacidad& opciones = button(world, shown);
        if (!c.createdAfterInitialisation) {
            EXPECT_FALSE(shown->activeSelf()) << "hidden at creation";
            world.initialise();
        }
        EXPECT_EQ(shown->activeSelf(), c.required);
        opciones.OpenPrivacyOptions();
        world.release();
        EXPECT_EQ(world.sdk->calls("showPrivacyOptionsForm").size(), 1u);
    }
}

TEST(OpcionesDePrivacidad, AButtonWhoseSceneIsGoneBeforeInitialisationIsLeftAlone) {
    game::registerTypes(); // the scenes of later tests need the data names
    AdsWorld world;
    engine::GameObject* shown = nullptr;
    OpcionesDePrivacidad& opciones = button(world, shown);
    world.runtime.destroy(opciones.gameObject());
    world.runtime.destroy(*shown);
    world.frame();
    world.initialise();
    EXPECT_TRUE(world.ads->ConsentFormClosed());
}
