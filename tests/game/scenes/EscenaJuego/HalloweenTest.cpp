// The Halloween variant of the real house: the spider walks the ground floor's hall and the
// shotgun's shot, "space" with the view on it, kills it; the body lies in the hall. The witch
// laughs after the clock. The normal game scene holds none of the event.
#include "tests/support/HouseWorld.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "EventosEspeciales/Halloween/HalloweenRisaBruja.h"
#include "EventosEspeciales/Halloween/HalloweenSpecialEvent.h"
#include "EventosEspeciales/Halloween/HalloweenSustos.h"
#include "GameTrace.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/Reloj.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

using namespace housetest;

// The checks run in order on one spider: its walk and its names while alive, then the shot, then
// the body. The fatal asserts stand where later lines would dereference a null spider or judge a
// body that is still alive.
TEST(EscenaJuegoHalloween, TheShotgunKillsTheSpiderWalkingTheHall) {
    House casa("Halloween");
    HalloweenAraña* araña = casa.runtime.findObjectOfType<HalloweenAraña>();
    ASSERT_NE(araña, nullptr);
    casa.until(0.0, 2.0);
    nlohmann::json estado = game::traceState(casa.runtime)["halloween"];
    EXPECT_EQ(estado["araña"]["walking"], true) << estado;
    EXPECT_EQ(estado["araña"]["dead"], false);
    EXPECT_EQ(estado["sustos"], 0);
    // A copy of the position at 2.0 s, so it keeps the starting point while the spider's transform
    // moves on.
    const Vector3 desde = araña->transform().position();
    casa.openEyes();
    estado = game::traceState(casa.runtime)["halloween"];
    EXPECT_EQ(estado["araña"]["walking"], false) << "resting from 4.5 s";
    // The walk is measured from 2.0 s to the rest at 4.5 s, so 2.5 s at 0.6 m/s gives 1.5 m, with
    // 0.1 m of tolerance.
    EXPECT_NEAR(math::distance(araña->transform().position(), desde), 0.6f * 2.5f, 0.1f)
        << "0.6 m/s along the hall";
    for (auto [idioma, nombre] : {std::pair{"es", "Araña"}, std::pair{"en", "Spider"}}) {
        // The name is asked for again right after the language changes, with no frame between, so
        // it has to follow the manager's current value.
        ManagerIdioma::managerIdioma->idioma = idioma;
        EXPECT_EQ(araña->NombreInternacional(), nombre);
    }

    // The player, shotgun in hand, in the hall a few metres from the spider.
    casa.jugador->controlador_camara->setEnabled(false);
    casa.runtime.findObjectOfType<Cuadro>()->romper();
    Escopeta& escopeta = *casa.runtime.findObjectOfType<Escopeta>();
    escopeta.accion_general();
    Vector3 objetivo = araña->transform().position();
    casa.jugador->transform().setPosition({objetivo.x + 4.0f, 0.99f, 7.0f});
    // The camera moves with the player, so these frames come before its position is used for
    // aiming. The spider's position is then read afresh for the aim instead of reusing objetivo.
    casa.frames(2);
    Transform& camara = casa.runtime.findObjectOfType<Camara>()->transform();
    camara.lookAt(araña->transform().position(), math::kUp);
    const double ahora = casa.runtime.clock().unscaledTime;
    // Press and release are one frame apart on the unscaled clock, so the two frames that follow
    // take in the whole key stroke.
    casa.input->add(InputEvent::press(ahora, "space"));
    casa.input->add(InputEvent::release(ahora + kFrame, "space"));
    casa.frames(2);
    ASSERT_TRUE(araña->dead) << "the shot hits the spider";
    EXPECT_FALSE(escopeta.cargada);

    // The time is counted from the moment given first, so this leaves the body three seconds to
    // come to rest before its height is measured.
    casa.until(casa.now(), 3.0);
    estado = game::traceState(casa.runtime)["halloween"];
    EXPECT_EQ(estado["araña"]["dead"], true);
    EXPECT_EQ(estado["araña"]["walking"], false);
    EXPECT_FALSE(araña->animator->getBool(HalloweenAraña::AnimatorWalkingHashedString));
    EXPECT_NEAR(araña->transform().position().y, 0.06f, 0.03f) << "lying on the hall's floor";
    EXPECT_NEAR(araña->transform().position().z, 7.0f, 1.0f);
}

TEST(EscenaJuegoHalloween, TheWitchLaughsASecondAfterTheClockStrikes) {
    House casa("Halloween");
    casa.frames(2);
    ASSERT_NE(HalloweenRisaBruja::Instance(), nullptr);
    AudioSource& risa = *HalloweenRisaBruja::Instance()->risaBruja;
    ASSERT_NE(risa.clip, nullptr);
    // The length matters to the last check: a laugh that starts after 0.9 s and lasts over a
    // second cannot have ended by 1.1 s.
    EXPECT_GT(risa.clip->length(), 1.0f);
    Reloj& reloj = *casa.runtime.findObjectOfType<Reloj>();
    // The trigger is called directly with the player's controller, so nobody has to walk to the
    // clock. The strike time is read straight after, with no frame between.
    reloj.onTriggerEnter(*casa.jugador->getComponent<CharacterController>());
    const double golpe = casa.now();
    // Both waits count from the same strike, so 0.9 s and 1.1 s bracket the one-second delay
    // instead of adding up to two seconds.
    casa.until(golpe, 0.9);
    EXPECT_FALSE(risa.isPlaying());
    casa.until(golpe, 1.1);
    EXPECT_TRUE(risa.isPlaying());
}

TEST(EscenaJuegoHalloween, TheNormalGameSceneHoldsNoneOfTheEvent) {
    House casa;
    EXPECT_EQ(casa.runtime.findObjectOfType<HalloweenAraña>(true), nullptr);
    EXPECT_EQ(casa.runtime.findObjectOfType<HalloweenSustos>(true), nullptr);
    EXPECT_EQ(casa.runtime.findObjectOfType<HalloweenRisaBruja>(true), nullptr);
    EXPECT_EQ(casa.runtime.findObjectOfType<HalloweenSpecialEvent>(true), nullptr);
    // Indexing a JSON object by a missing key yields null, so this holds whether the trace leaves
    // the entry out or writes it as null.
    EXPECT_TRUE(game::traceState(casa.runtime)["halloween"].is_null());
}
