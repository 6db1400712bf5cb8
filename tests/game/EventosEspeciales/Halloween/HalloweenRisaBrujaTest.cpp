// The witch's laugh after the clock strikes: a second after the strike, only where the scene
// holds the laugh; without it (or once its object is gone) the clock strikes alone.
#include "tests/support/HalloweenWorld.h"

#include "EventosEspeciales/Halloween/HalloweenRisaBruja.h"
#include "Scripts/Reloj.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

using namespace halloweentest;

namespace {

// Whether the laugh is in the scene, was never placed, or was placed and then destroyed before the
// clock strikes.
enum class Bruja { Registrada, Ninguna, Destruida };

// A scene with a clock and a player, to which a test adds the witch if it needs her. The world is
// declared first because the initialisers of the other members create their objects in it.
struct Comedor {
    World w;
    Reloj& reloj = clock();
    BoxCollider& jugador = player();

    Reloj& clock() {
        GameObject& o = w.runtime.createObject("Reloj");
        o.addComponent<AudioSource>().clip = AudioClip::create(1000, 1, 1000);
        return o.addComponent<Reloj>();
    }
    BoxCollider& player() {
        GameObject& o = w.runtime.createObject("Jugador");
        o.setTag("Jugador");
        return o.addComponent<BoxCollider>();
    }
    AudioSource& witch() {
        GameObject& o = w.runtime.createObject("RisaBruja");
        // Kept inactive until the source is assigned; on an active object the component would
        // report the missing source as soon as it is added.
        o.setActive(false);
        auto& risa = o.addComponent<AudioSource>();
        risa.playOnAwake = false;
        risa.clip = AudioClip::create(44100, 1, 22050);
        o.addComponent<HalloweenRisaBruja>().risaBruja = &risa;
        o.setActive(true);
        return risa;
    }
};

} // namespace

TEST(HalloweenRisaBruja, TheWitchLaughsASecondAfterTheClockOnlyWhereSheIsPlaced) {
    for (Bruja bruja : {Bruja::Registrada, Bruja::Ninguna, Bruja::Destruida}) {
        SCOPED_TRACE(int(bruja));
        Comedor c;
        AudioSource* risa = bruja == Bruja::Ninguna ? nullptr : &c.witch();
        // The steps that follow let the destruction finish before the strike. The local pointer is
        // cleared after them, as it would otherwise point to a destroyed source.
        if (bruja == Bruja::Destruida) c.w.runtime.destroy(risa->gameObject());
        c.w.steps(2);
        if (bruja == Bruja::Destruida) risa = nullptr;
        EXPECT_EQ(HalloweenRisaBruja::Instance() != nullptr, bruja == Bruja::Registrada);

        LogCapture log;
        // Calls the trigger directly with the player's collider, so no physics contact is needed
        // to make the clock strike.
        c.reloj.onTriggerEnter(c.jugador);
        EXPECT_TRUE(c.reloj.audioSource->isPlaying()) << "the clock strikes in every case";
        c.w.steps(45);
        // The two readings bracket the second: 45 steps fall short of it and 55 go past it.
        // Without a witch the pointer is null and both readings are false.
        const bool antes = risa && risa->isPlaying();
        c.w.steps(10);
        EXPECT_FALSE(antes) << "not before the second";
        EXPECT_EQ(risa && risa->isPlaying(), bruja == Bruja::Registrada) << "a second after the strike";
        EXPECT_EQ(log.errors(), 0);
    }
}

// The error comes at creation, and asking for the laugh afterwards must neither play nor log
// again.
TEST(HalloweenRisaBruja, ALaughWithoutItsSourceIsOneErrorAndSilence) {
    World w;
    LogCapture log;
    w.runtime.createObject("RisaBruja").addComponent<HalloweenRisaBruja>();
    EXPECT_EQ(log.errors("risaBruja"), 1);
    HalloweenRisaBruja::Instance()->Reproducir();
    EXPECT_EQ(log.errors(), 1);
}
