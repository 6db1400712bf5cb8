// The game scene's set-up and its hour: what each difficulty shows in the real house, how the
// shells and tools find their drawers, and the hour as deaths raise it and the HUD reads it.
#include "tests/support/PuzzleWorld.h"

#include "tests/support/GameRun.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Elementos/Calefon.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/PsicopataSkin.h"
#include "Scripts/UI_Canvas.h"
#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <vector>

using namespace puzzles;

namespace {

using D = EstadoJuego::Dificultad;

// The house loaded and prepared for that difficulty, on a fixed seed, with a store of its own.
struct Casa : testsupport::GameRun {
    // The order matters. The seed and the skin are set before the scene loads. The difficulty is
    // written once the scene is loaded and still before the first frame, because the set-up runs
    // in that frame and reads it.
    explicit Casa(D dificultad, int skin = 0) : GameRun("preparada") {
        Random::seed(7);
        PlayerPrefs::setInt(PlayerPrefsKeys::SKIN_SELECCIONADA, skin);
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(runtime.loadSceneNow("EscenaJuego"));
        EstadoJuego::estadoJuego->dificultad = dificultad;
        runtime.frame(0.02f);
    }
    // Whether the object of that name, shown or hidden, is shown.
    bool activo(const std::string& name) {
        // The first object of that name decides. activeSelf looks at the object's own switch, so a
        // hidden parent does not count. A name that is not found fails the test, so that a renamed
        // object cannot pass as a hidden one.
        for (auto& object : runtime.objects()) {
            if (object->name() == name) return object->activeSelf();
        }
        ADD_FAILURE() << "no " << name;
        return false;
    }
    // The shown copies of a pool.
    static std::vector<Objeto*> mostrados(const std::vector<Ref<Objeto>>& pool) {
        // Empty references in the pool are skipped, and the result keeps the pool's order.
        std::vector<Objeto*> shown;
        for (const Ref<Objeto>& copia : pool) {
            if (copia && copia->gameObject().activeSelf()) shown.push_back(copia.get());
        }
        return shown;
    }
};

} // namespace

TEST(EstadoEscena, EachDifficultyShowsItsLocksWithOneCopyOfEachToolTheyNeed) {
    struct Case {
        D dificultad;
        int trabas; // the first n of: plank, electric, blue, pipe, red padlock with the safe
        bool calefon;
    } cases[] = {{D::Extrema, 5, true},
                 {D::Dificil, 5, true},
                 {D::Normal, 4, false},
                 {D::Facil, 3, false},
                 {D::Fantasma, 5, false}};
    // Each difficulty gets a newly loaded house, so nothing shown or hidden for one row carries
    // over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dificultad));
        Casa casa(c.dificultad);
        ASSERT_TRUE(EstadoEscena::estadoEscena);
        EstadoEscena& escena = *EstadoEscena::estadoEscena;
        // This list and the list of tools below share one index: entry i holds the objects of lock
        // i, and the tool pool at i is the one that opens it. A change to the order of one needs
        // the same change in the other.
        const std::vector<std::vector<const char*>> trabas = {{"TrabaMadera"},
                                                              {"TrabaElectricidad"},
                                                              {"TrabaLlaveAzul", "CajaDeMadera"},
                                                              {"TrabaSoplete"},
                                                              {"TrabaLlaveRoja", "CajaFuerte", "LlaveRoja"}};
        const std::vector<const std::vector<Ref<Objeto>>*> herramientas = {
            &escena.tenazas, &escena.pinzas, &escena.llavesOxidadas, &escena.sopletes, &escena.codigos};
        for (int i = 0; i < 5; ++i) {
            // Normal has 4 locks, for example: i from 0 to 3 expects the objects shown and one
            // tool each, while i = 4 expects the red padlock, the safe and its key hidden and no
            // code shown.
            bool activa = i < c.trabas;
            for (const char* name : trabas[std::size_t(i)])
                EXPECT_EQ(casa.activo(name), activa) << name;
            EXPECT_EQ(casa.mostrados(*herramientas[std::size_t(i)]).size(), activa ? 1u : 0u)
                << "lock " << i + 1;
        }
        EXPECT_EQ(casa.mostrados(escena.martillos).size(), 1u) << "one hammer in the house";
        // The shells do not depend on the difficulty: the whole pool is shown in each row.
        EXPECT_EQ(casa.mostrados(escena.cartuchos).size(), escena.cartuchos.size());
        EXPECT_FALSE(casa.activo("Soga"));
        EXPECT_EQ(escena.calefon->Activado, c.calefon);
        EXPECT_EQ(casa.activo("ZonaMortal"), c.calefon);
        EXPECT_EQ(PlayerPrefs::getInt(PlayerPrefsKeys::MASCARA_COLOCADA, 0), 1) << "the masked skin";
    }
}

TEST(EstadoEscena, TheShellsAndTheDrawerToolsLieClosedInDrawersOfTheHouse) {
    Casa casa(D::Facil);
    EstadoEscena& escena = *EstadoEscena::estadoEscena;
    // Maps each stored item to the drawer that holds it, so the loop below can start from an item
    // and check that it hangs from that drawer's anchor.
    std::map<Elemento*, Tirador*> dentro;
    for (const Ref<Tirador>& cajon : escena.cajones) {
        if (!cajon->esta_vacio()) dentro[cajon->objeto_asociado.get()] = cajon.get();
    }
    std::vector<Objeto*> guardados = casa.mostrados(escena.cartuchos);
    // Facil has the first three locks only, so these are the pools with a shown copy. The pools
    // for the pipe and the safe show none here, and at(0) would throw on them.
    for (auto* pool : {&escena.tenazas, &escena.pinzas, &escena.llavesOxidadas})
        guardados.push_back(casa.mostrados(*pool).at(0));
    // Equal sizes, together with each listed item being found below, mean that the drawers hold
    // these items and nothing else.
    EXPECT_EQ(dentro.size(), guardados.size()) << "each in a drawer of its own";
    for (Objeto* objeto : guardados) {
        SCOPED_TRACE(objeto->gameObject().name());
        ASSERT_EQ(dentro.count(objeto), 1u);
        EXPECT_EQ(objeto->transform().parent(), dentro[objeto]->punto_de_aclaje_objeto.get());
        EXPECT_EQ(objeto->accion, Elemento::Accion::SinAccion) << "not through the closed drawer";
    }
    EXPECT_EQ(dentro.count(Casa::mostrados(escena.martillos).at(0)), 0u)
        << "the hammer is never put in a drawer";
}

TEST(EstadoEscena, AnySkinButTheFirstLeavesTheMaskFlagAlone) {
    // The check is that the key is absent, not that it is 0. It works because each Casa starts
    // with a store of its own, where the first skin's run has left nothing.
    for (int skin : {1, 3}) {
        Casa casa(D::Facil, skin);
        EXPECT_FALSE(PlayerPrefs::hasKey(PlayerPrefsKeys::MASCARA_COLOCADA)) << skin;
    }
}

TEST(EstadoEscena, TheKillerWearsTheClassicSkinForAnyChoiceButTheFirstAndElseTheMask) {
    struct Case {
        int skin;
        PsicopataSkin::Tipo tipo;
        // This is the mask on the killer's model, not the saved MASCARA_COLOCADA flag. It shows in
        // all three rows, even for skin 1, which leaves the flag unset.
        bool mascara; // the worn mask shows
    } cases[] = {{0, PsicopataSkin::Tipo::GrellPrimeConMascara, true},
                 {1, PsicopataSkin::Tipo::GrellClassic, true},
                 {4, PsicopataSkin::Tipo::GrellClassic, true}};
    for (const Case& c : cases) {
        Casa casa(D::Normal, c.skin);
        PsicopataSkin& skin = *casa.runtime.findObjectOfType<PsicopataSkin>();
        EXPECT_EQ(skin.tipo, c.tipo) << c.skin;
        // The apron tells the two looks apart, since the mask shows with both.
        EXPECT_EQ(skin.delantal->activeSelf(), c.tipo == PsicopataSkin::Tipo::GrellClassic) << c.skin;
        EXPECT_EQ(skin.mascara->activeSelf(), c.mascara) << c.skin;
    }
}

namespace {

// A set-up with shells only, over drawers built in code; a drawer without anchor has no child.
struct Cajones {
    PuzzleWorld world;
    std::vector<Tirador*> cajones;
    std::vector<Objeto*> cartuchos;
    EstadoEscena* escena = nullptr;

    // The first anclados drawers get an anchor and the remaining sin_ancla get none. Cajones(0, 1,
    // 2) is therefore one drawer without anchor and two shells.
    Cajones(int anclados, int sin_ancla, int n_cartuchos) {
        for (int i = 0; i < anclados + sin_ancla; ++i) {
            bool anclado = i < anclados;
            cajones.push_back(
                &world.build<Tirador>("Cajon" + std::to_string(i), {float(i), 1, 0}, [&](GameObject& o) {
                    // The anchor is made inside the build's callback, so it is in place before the
                    // drawer's first frame.
                    if (anclado)
                        world.runtime.createObject("Anclaje").transform().setParent(&o.transform(), false);
                }));
        }
        for (int i = 0; i < n_cartuchos; ++i)
            cartuchos.push_back(&world.item("Cartucho" + std::to_string(i), {float(i), 1, 5}));
        // Built last, when the drawers and shells it is given already exist. The other pools are
        // left empty, so only shells are handed out.
        escena = &world.build<EstadoEscena>("EstadoEscena", {});
        // Before its first frame, where the set-up runs.
        escena->cajones.assign(cajones.begin(), cajones.end());
        escena->cartuchos.assign(cartuchos.begin(), cartuchos.end());
        world.steps(1);
    }
    // Counts the drawers that hold something, not the shells, so it cannot tell which shell went
    // where. The tests look at each shell's parent for that.
    int guardados() const {
        int n = 0;
        for (Tirador* cajon : cajones)
            n += cajon->esta_vacio() ? 0 : 1;
        return n;
    }
};

} // namespace

TEST(EstadoEscena, ShellsBeyondTheEmptyDrawersAndOnesDrawnToADrawerWithoutAnchorStayPut) {
    // Which drawer a shell draws is random, so the seed keeps the run repeatable.
    Random::seed(3);
    // Two drawers and three shells: the first two shells fill both drawers, in whichever order the
    // draw gives, and the third stays without a parent.
    Cajones pocos(2, 0, 3);
    EXPECT_EQ(pocos.guardados(), 2);
    EXPECT_NE(pocos.cartuchos[0]->transform().parent(), nullptr);
    EXPECT_NE(pocos.cartuchos[1]->transform().parent(), nullptr);
    EXPECT_EQ(pocos.cartuchos[2]->transform().parent(), nullptr) << "the last shell found no drawer";

    // The only drawer has no anchor, so a shell drawn to it cannot go in. Both shells must keep a
    // null parent and the drawer must still read as empty.
    Cajones sin_ancla(0, 1, 2);
    EXPECT_EQ(sin_ancla.guardados(), 0) << "no retry after a drawer without anchor";
    for (Objeto* cartucho : sin_ancla.cartuchos)
        EXPECT_EQ(cartucho->transform().parent(), nullptr);
}

// The hour as deaths raise it, as its text and as the HUD's label reads it in either language.
TEST(EstadoEscena, TheHourCountsDeathsReadsOnTheHudAndTheSixthEndsTheGame) {
    // The rows must run in rising order of hora, since the loop below only ever raises it. Two
    // rows share hour 5 to read the label in both languages with no death in between.
    struct Case {
        int hora;
        int idioma;         // 1 Spanish, 0 English
        const char* texto;  // ObtenerHoraEnTexto
        const char* rotulo; // the HUD label's text
        bool sin_vidas;
    } cases[] = {
        {0, 1, "00:00", "00:00", false},
        {3, 1, "03:00", "03:00", false},
        {5, 1, "05:00", "05:00 (ultima hora)", false},
        {5, 0, "05:00", "05:00 (last hour)", false},
        {6, 1, "06:00", "06:00", true},
    };
    Casa casa(D::Normal);
    EstadoEscena& escena = *EstadoEscena::estadoEscena;
    GameObject* rotulo = UI_Canvas::ui_canvas->hora.get();
    ASSERT_NE(rotulo, nullptr);
    for (const Case& c : cases) {
        // Raises the hour one death at a time up to the row's value: three calls for the row of 3,
        // two more for the first row of 5, none for the second and one for 6.
        while (escena.ObtenerHora() < c.hora)
            escena.SumarHora();
        ManagerIdioma::managerIdioma->EstablecerIdioma(c.idioma);
        EXPECT_EQ(escena.ObtenerHoraEnTexto(), c.texto) << c.hora;
        // Five deaths still leave the player in the game, with the last hour marked on the label
        // only. SinVidas turns true at the sixth.
        EXPECT_EQ(escena.SinVidas(), c.sin_vidas) << c.hora;
        // The label is shown after the hour and the language are set, and hidden again at the end
        // of the row, so that each row really switches it on and reads the text it has at that
        // moment.
        rotulo->setActive(true);
        EXPECT_EQ(rotulo->getComponent<Text>()->text, c.rotulo) << c.hora << " in " << c.idioma;
        rotulo->setActive(false);
    }
}
