/*
 * Loads a scene with a filled sound bank under a log capture that starts first, so errors from
 * reading the slots are counted, then checks one clip, one null slot and four lists of two clips.
 */
#include "tests/support/GameWorld.h"

#include "Scripts/Sonidos.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

TEST(Sonidos, EverySlotReadsFromTheScene) {
    engine::LogCapture log;
    GameWorld world("registros-sonidos");
    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    EXPECT_EQ(log.errors(), 0) << "the fixture names all 43 slots";
    Sonidos& bank = *Sonidos::sonidos;
    ASSERT_TRUE(bank.agarrar_objeto);
    EXPECT_GT(bank.agarrar_objeto->length(), 0.0f);
    EXPECT_EQ(bank.cerrar_puerta, nullptr);
    for (const Sonidos::Clips* list :
         {&bank.abrir_puerta, &bank.caida_objeto, &bank.abrir_puerta_pequeña, &bank.piso_cruje}) {
        EXPECT_EQ(list->size(), 2u);
    }
}
