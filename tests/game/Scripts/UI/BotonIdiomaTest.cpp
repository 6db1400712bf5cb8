// The language buttons of the real menu switch every text of the menu and of the house's HUD:
// each text either has its two wordings or is in the table of texts that need none.
#include "tests/support/MenuWorld.h"

#include "Scripts/ManagerIdioma.h"
#include "Scripts/UI/BotonIdioma.h"
#include "Scripts/UI/TextoTraductor.h"

#include "engine/ui/TextElement.h"

#include <gtest/gtest.h>
#include <set>

using menutest::MenuWorld;

namespace {

// Texts that read the same in both languages, or that their own code words in the language.
const std::set<std::string> kSinTraduccion = {
    "Etiqueta",           // a list's caption: the difficulty names, the language names
    "Version",            // "v" and the version
    "BloqueosEnLaPuerta", // worded by its label's code
    "Hora",
    "HoraFinal", // the hour
    "Titulo",    // the menu's titles, one per language, shown by ActivacionPorIdioma
    "NombreEnVista",
    "DescripcionEnVista", // worded by the item cards' code
    "TextoAviso",         // the killer's wake-up warning, worded by its code
    "IndicadorAnuncio",   // the timed ad's countdown, worded by its code
    "conteo_RecargarEscopeta",
    "conteo_RestaurarCerraduras", // the help panel's free uses, worded by its code
    "CodigoEscrito",
    "CodigoDelBoton", // the code as typed, and the accepted one
};

// Shows every object, so every translated text applies the language, then lists the texts
// that are neither translated as expected nor in the table.
std::vector<std::string> sinTraducir(MenuWorld& world, bool ingles) {
    for (auto& object : world.runtime.objects())
        object->setActive(true);
    world.frame();
    std::vector<std::string> malos;
    for (auto& object : world.runtime.objects()) {
        auto* texto = object->getComponent<engine::TextElement>();
        if (!texto) continue;
        if (auto* traductor = object->getComponent<TextoTraductor>()) {
            const std::string& esperado = ingles ? traductor->TextoIngles : traductor->TextoEspañol;
            if (texto->text != esperado) malos.push_back(object->name() + ": " + texto->text);
        } else if (!kSinTraduccion.count(object->name())) {
            malos.push_back(object->name() + " (no wording)");
        }
    }
    return malos;
}

} // namespace

TEST(BotonIdioma, SwitchesEveryTextOfTheMenu) {
    for (bool ingles : {true, false}) {
        SCOPED_TRACE(ingles ? "en" : "es");
        MenuWorld world("idioma-menu", {"EscenaMenu"});
        ASSERT_TRUE(world.open("EscenaMenu"));
        ManagerIdioma::managerIdioma->EstablecerIdioma(ingles ? 1 : 0); // start from the other one
        BotonIdioma& boton =
            *world.find(ingles ? "BotonIngles" : "BotonEspanol")->getComponent<BotonIdioma>();
        MenuWorld::pointerDown(boton);
        EXPECT_EQ(*ManagerIdioma::managerIdioma->idioma, ingles ? "en" : "es");
        EXPECT_TRUE(boton.checkOn->activeSelf());
        EXPECT_FALSE(boton.checkOff->activeSelf());
        EXPECT_TRUE(boton.botonContrario->checkOff->activeSelf());
        EXPECT_FALSE(boton.botonContrario->checkOn->activeSelf());
        EXPECT_EQ(world.find("BanderaOpcionesInglaterra")->activeSelf(), ingles);
        EXPECT_EQ(world.find("BanderaOpcionesEspana")->activeSelf(), !ingles);
        world.frame();
        EXPECT_EQ(world.find("TituloIngles")->transform().getChild(0)->gameObject().activeSelf(), ingles);
        EXPECT_EQ(world.find("TituloEspanol")->transform().getChild(0)->gameObject().activeSelf(), !ingles);
        EXPECT_EQ(sinTraducir(world, ingles), std::vector<std::string>{});
        EXPECT_EQ(world.errors(), 0) << world.log();
    }
}

TEST(BotonIdioma, TheHudOfTheHouseSpeaksTheChosenLanguage) {
    for (bool ingles : {true, false}) {
        SCOPED_TRACE(ingles ? "en" : "es");
        MenuWorld world("idioma-casa", {"EscenaJuego"});
        ASSERT_TRUE(world.open("EscenaJuego"));
        ManagerIdioma::managerIdioma->EstablecerIdioma(ingles ? 0 : 1);
        EXPECT_EQ(sinTraducir(world, ingles), std::vector<std::string>{});
    }
}
