/*
 * Puts a camera with both picture effects and their controller in a world and checks that the
 * effects are switched with the stored setting. The controller reads the setting when it is
 * enabled, then listens for changes until it is disabled or destroyed; without a game state it
 * leaves the effects as they are.
 */
#include "tests/support/EffectsWorld.h"

#include "VHS Effect/TV_Effect.h"
#include "VHS Effect/VHS_Effect.h"
#include "VHS Effect/VHS_EffectController.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct Camara {
    Camara(efectos::World& world) : object(world.runtime.createObject("Camara")) {
        object.addComponent<Camera>();
        vhs = &object.addComponent<VHS_Effect>();
        tv = &object.addComponent<TV_Effect>();
        // Added last: on an active object it is enabled at once and applies the setting to the
        // effects, which must be there already.
        controller = &object.addComponent<VHS_EffectController>();
    }
    GameObject& object;
    VHS_Effect* vhs;
    TV_Effect* tv;
    VHS_EffectController* controller;
};

} // namespace

TEST(VHS_EffectController, BothEffectsFollowTheSettingWhileItIsEnabled) {
    efectos::World world;
    EstadoJuego& estado = world.estado();
    estado.Settings_VHSeffect(false);
    Camara camara(world);
    EXPECT_FALSE(camara.vhs->enabled()) << "the stored setting, taken when enabled";
    EXPECT_FALSE(camara.tv->enabled());

    estado.Settings_VHSeffect(true);
    EXPECT_TRUE(camara.vhs->enabled());
    EXPECT_TRUE(camara.tv->enabled());
    estado.Settings_VHSeffect(false);
    EXPECT_FALSE(camara.vhs->enabled());
    EXPECT_FALSE(camara.tv->enabled());

    camara.controller->setEnabled(false);
    estado.Settings_VHSeffect(true);
    EXPECT_FALSE(camara.vhs->enabled()) << "no longer listening";
    camara.controller->setEnabled(true);
    EXPECT_TRUE(camara.vhs->enabled()) << "enabled again, it reads the setting";
    // Disabling removed the first subscription. Without that, enabling again would leave two, and
    // the destroyed controller would still be called below.
    EXPECT_EQ(estado.OnSettingsChange_VHSeffect.count(), 1) << "subscribed once";

    world.runtime.destroy(camara.object);
    world.frames(1);
    estado.Settings_VHSeffect(false); // the destroyed controller is not reached
    EXPECT_EQ(estado.OnSettingsChange_VHSeffect.count(), 0);
}

TEST(VHS_EffectController, WithoutAGameStateTheEffectsKeepTheirOwnFlags) {
    efectos::World world;
    LogCapture log;
    // No game state is created in this world, so the controller has to cope with its absence
    // without logging an error.
    Camara camara(world);
    EXPECT_TRUE(camara.vhs->enabled());
    EXPECT_TRUE(camara.tv->enabled());
    EXPECT_EQ(log.errors(), 0);
}
