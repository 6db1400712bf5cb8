// The house's side of the codes, in the real game scene: the code the match holds shows one
// showcase or none, compared exactly.
#include "tests/support/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "EasterEggs/CodigoEnEscena.h"

#include <gtest/gtest.h>

#include <optional>

using menutest::MenuWorld;

TEST(CodigoEnEscena, OnlyTheExactCodeShowsItsShowcase) {
    struct Case {
        std::optional<std::string> codigo;
        bool pelmora, quintavo;
    } cases[] = {
        {"BLANZ", true, false},  {"QUORL", false, true},       {"blanz", false, false},
        {"Quorl", false, false}, {"BLANZ ", false, false},     {"", false, false},
        {"OTRO", false, false},  {std::nullopt, false, false},
    };
    MenuWorld world("vitrinas", {"EscenaJuego"});
    ASSERT_TRUE(world.open("EscenaJuego"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo.value_or("(none)"));
        EstadoJuego& estado = *EstadoJuego::estadoJuego;
        estado.escenaCargadaDesdeElMenu = true; // so the killer's start keeps the options
        estado.codigoEnEscena = c.codigo;
        ASSERT_TRUE(world.open("EscenaJuego"));
        CodigoEnEscena* codigo = world.runtime.findObjectOfType<CodigoEnEscena>();
        ASSERT_NE(codigo, nullptr);
        EXPECT_EQ(codigo->PelmoraGamePlay->activeSelf(), c.pelmora);
        EXPECT_EQ(codigo->Quintavo->activeSelf(), c.quintavo);
    }
    EXPECT_EQ(world.errors(), 0) << world.log();
}

TEST(CodigoEnEscena, AHouseOpenedWithoutTheMenuShowsNothing) {
    MenuWorld world("sinmenu", {"EscenaJuego"});
    ASSERT_TRUE(world.open("EscenaJuego"));
    EstadoJuego::estadoJuego->codigoEnEscena = "BLANZ"; // left by nobody: the killer's start clears it
    ASSERT_TRUE(world.open("EscenaJuego"));
    EXPECT_EQ(EstadoJuego::estadoJuego->codigoEnEscena, std::optional<std::string>(""));
    EXPECT_FALSE(world.find("PelmoraGamePlay")->activeSelf());
}
