// The code entry in the real menu scene, worked through the screen as a player does: the code
// button, the field typed into, accept and cancel; and the code handed to the house at play.
#include "tests/support/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "EasterEggs/AdministradorCodigo.h"
#include "EasterEggs/CodigoEnEscena.h"
#include "GameTrace.h"
#include "Scripts/EstadoMenu.h"
#include "Scripts/Sonidos.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextElement.h"

#include <functional>
#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

// White is the resting colour, light red marks the field after a wrong code, and grey marks the
// button while an accepted code is held.
const engine::Color kBlanco{1, 1, 1, 1};
const engine::Color kRojoClaro{1, 0.9f, 0.9f, 1};
const engine::Color kGris{0.9f, 0.9f, 0.9f, 1};

// The menu opened with its code entry at hand. The two pointers reach into the menu scene, so they
// are for use before jugar() leaves it; after that the tests read EstadoJuego.
struct Codigos : MenuWorld {
    explicit Codigos(const std::string& name, const std::vector<std::string>& scenes = {"EscenaMenu"})
        : MenuWorld(name, scenes) {
        EXPECT_TRUE(open("EscenaMenu"));
        // Two separate clips of a tenth of a second each, so that comparing the source's clip
        // tells which of them was played.
        Sonidos::sonidos->seleccionar = engine::AudioClip::create(4410, 1, 44100);
        Sonidos::sonidos->seleccionar_2 = engine::AudioClip::create(4410, 1, 44100);
        entrada = AdministradorCodigo::administradorCodigo.get();
        fuente = find("EstadoMenu")->getComponent<engine::AudioSource>();
    }
    bool panelAbierto() { return find("CodigoCartel")->activeSelf(); }
    // Opens the panel if it is closed and types into its field, clearing what an accepted code
    // left there.
    void escribir(const std::string& texto) {
        if (!panelAbierto()) tap("BotonCodigo");
        tap("CampoDeCodigo");
        // The limit of 20 presses keeps a field that will not empty from hanging the test.
        for (int i = 0; i < 20 && !escrito().empty(); ++i)
            press("backspace");
        if (!texto.empty()) type(texto);
    }
    void aceptar(const std::string& texto) {
        escribir(texto);
        tap("BotonAceptarCodigo");
    }
    engine::Color campo() const { return entrada->imagenDelCampo->color; }
    engine::Color boton() const { return entrada->imagenDelBoton->color; }
    std::string etiqueta() const { return entrada->codigoDelBoton->text; }
    std::string escrito() const { return entrada->campoDeEntrada->text(); }
    // Plays from the folder with the intro skipped, straight to the house.
    void jugar() {
        tap("BotonJugarInicial");
        runFor(0.3);
        // The skip is set on the toggle directly, after the folder has had 0.3 seconds to open.
        EstadoMenu::Instance->skipIntro->setIsOn(true);
        tap("BotonJugarCarpeta");
    }

    AdministradorCodigo* entrada = nullptr;
    engine::AudioSource* fuente = nullptr;
};

} // namespace

TEST(AdministradorCodigo, ACodeTypedInAnyCaseIsAcceptedInTheListsFormAndAWrongOneIsTurnedAway) {
    struct Case {
        const char* name;
        const char* typed;
        const char* code; // "" for a wrong one
    } cases[] = {
        {"lower case", "blanz", "BLANZ"}, {"wrong", "xyz", ""},
        {"mixed case", "qUoRl", "QUORL"}, {"the list's own spelling", "BLANZ", "BLANZ"},
        {"an empty field", "", ""},       {"a space more", "quorl ", ""},
        {"a letter short", "blan", ""},   {"wrong after another wrong", "zzzzz", ""},
    };
    // The cases share one menu, so their order matters: a wrong code after an accepted one must
    // also clear the code and the label left by it.
    Codigos world("entrada");
    ASSERT_NE(world.entrada, nullptr);
    EXPECT_EQ(world.entrada->codigos, (std::vector<std::string>{"BLANZ", "QUORL"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.escribir(c.typed);
        // Read after the panel is open and the text typed, so only the sound of accepting is
        // counted.
        unsigned clics = world.fuente->cue();
        world.tap("BotonAceptarCodigo");
        const bool accepted = *c.code != '\0';
        // The code kept is the list's spelling, not the typed one: "qUoRl" gives "QUORL". The
        // trailing space of "quorl " is not trimmed, so that one is wrong.
        EXPECT_EQ(world.entrada->codigo, c.code);
        EXPECT_EQ(world.etiqueta(), c.code);
        EXPECT_EQ(world.boton(), accepted ? kGris : kBlanco);
        EXPECT_EQ(world.campo(), accepted ? kBlanco : kRojoClaro);
        EXPECT_EQ(world.panelAbierto(), !accepted);
        if (!accepted) {
            EXPECT_EQ(world.escrito(), "") << "a wrong code is emptied";
        }
        // Accepted, the panel's closing clicks; turned away, the entry's own click.
        EXPECT_EQ(world.fuente->cue(), clics + 1);
        EXPECT_EQ(world.fuente->clip, Sonidos::sonidos->seleccionar_2);
        EXPECT_FLOAT_EQ(world.fuente->volume, 0.5f);
    }
    EXPECT_EQ(world.errors(), 0) << world.log();
}

// The menu's field shows what an input method composes, after what is typed and in the hint's
// grey, but only the committed code is the field's and can be accepted.
TEST(AdministradorCodigo, ACodeBeingComposedShowsInTheFieldAndOnlyTheCommittedOneCounts) {
    Codigos world("componer");
    world.tap("BotonCodigo");
    world.tap("CampoDeCodigo");
    engine::InputField& campo = *world.entrada->campoDeEntrada;
    ASSERT_TRUE(campo.isFocused());
    const engine::TextElement& etiqueta = *campo.textComponent;
    const engine::Graphic& indicacion = *campo.placeholder;
    const engine::Color tinta = etiqueta.color, gris = indicacion.color;
    const engine::TextInputArea area = world.runtime.system<engine::InputSystem>().textInputArea();
    // The area is given by its corner and size; adding half the size gives a centre to compare
    // with the field's.
    EXPECT_EQ(area.position + area.size * 0.5f, menutest::MenuWorld::centre(*world.find("CampoDeCodigo")))
        << "the window is told where the field is";

    world.type("bl");
    // The composition is only pending: the field's text stays "bl", while the label draws "bl" in
    // the ink and "anz" in grey.
    world.compose("anz");
    EXPECT_EQ(world.escrito(), "bl");
    EXPECT_EQ(etiqueta.runs(), (std::vector<engine::TextRun>{{"bl", 40, tinta}, {"anz", 40, gris}}));
    EXPECT_EQ(game::traceState(world.runtime)["codigo"]["componiendo"], "anz");
    // Only "bl" is looked up, which is not in the list.
    world.tap("BotonAceptarCodigo");
    EXPECT_EQ(world.entrada->codigo, "") << "what is still being composed is no code";

    // Typed afresh, because the wrong code was emptied from the field.
    world.escribir("bl");
    world.compose("anz");
    EXPECT_FALSE(indicacion.enabled());
    // Committing replaces the pending text instead of adding to it, so the field reads "blanz" in
    // a single run of ink.
    world.type("anz");
    EXPECT_EQ(world.escrito(), "blanz");
    EXPECT_EQ(etiqueta.runs(), (std::vector<engine::TextRun>{{"blanz", 40, tinta}}));
    world.tap("BotonAceptarCodigo");
    EXPECT_EQ(world.entrada->codigo, "BLANZ");
    EXPECT_EQ(world.errors(), 0) << world.log();
}

TEST(AdministradorCodigo, CaseIsIgnoredForLatinLettersOnly) {
    Codigos world("mayusculas");
    // Letters from A to Z match in either case, while an accented one must match exactly. "ÁrBoL"
    // is found at index 0 but "árbol" is not found, which gives -1; "ÑU7" is found at 1 and "ñU7"
    // is not.
    world.entrada->codigos = {"ÁRBOL", "Ñu7"};
    engine::InputField& campo = *world.entrada->campoDeEntrada;
    const std::pair<const char*, int> cases[] = {
        {"ÁrBoL", 0}, {"árbol", -1}, {"ñU7", -1}, {"Ñu7", 1}, {"ÑU7", 1}};
    for (auto [typed, index] : cases) {
        // Set directly and looked up without accepting, so the panel and the stored code play no
        // part.
        campo.setText(typed);
        EXPECT_EQ(world.entrada->Analizar(campo), index) << typed;
    }
}

TEST(AdministradorCodigo, FinishingAnEditAfterAWrongCodeWhitensTheField) {
    struct Case {
        const char* name;
        std::function<void(Codigos&)> finish;
    } cases[] = {
        {"return", [](Codigos& w) { w.press("return"); }},
        {"a press elsewhere on the card", [](Codigos& w) { w.tap("TituloCodigo"); }},
        {"escape, which closes the panel", [](Codigos& w) { w.press("escape"); }},
    };
    Codigos world("edicion");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a wrong code, which tints the field; escribir() opens the panel
        // again if the round before closed it.
        world.aceptar("nada");
        ASSERT_EQ(world.campo(), kRojoClaro);
        world.tap("CampoDeCodigo");
        // There must be an edit under way for the finishing step to end. The tint goes when that
        // edit ends, not at the first letter.
        world.type("b");
        EXPECT_EQ(world.campo(), kRojoClaro) << "typing leaves the tint";
        c.finish(world);
        EXPECT_EQ(world.campo(), kBlanco);
        EXPECT_FALSE(world.entrada->campoDeEntrada->isFocused());
    }
}

TEST(AdministradorCodigo, CancelWithdrawsAnAcceptedCodeAndPlayHandsOverWhatIsLeft) {
    struct Case {
        const char* name;
        bool cancel;
        const char* handed;
    } cases[] = {{"accepted", false, "QUORL"}, {"accepted, then cancelled", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Codigos world("cancelar");
        world.aceptar("quorl");
        if (c.cancel) {
            // Accepting closed the panel, so it has to be opened again to reach the cancel button.
            world.tap("BotonCodigo");
            world.tap("BotonCancelarCodigo");
            EXPECT_FALSE(world.panelAbierto());
            EXPECT_EQ(world.etiqueta(), "");
            EXPECT_EQ(world.boton(), kBlanco);
            EXPECT_EQ(world.campo(), kBlanco);
            EXPECT_EQ(world.escrito(), "");
        }
        world.jugar();
        // The expected optional holds a value in both cases, so a house that was handed nothing at
        // all would fail as well.
        EXPECT_EQ(EstadoJuego::estadoJuego->codigoEnEscena, std::optional<std::string>(c.handed));
    }
}

TEST(AdministradorCodigo, EnablingTheEntryEmptiesTheField) {
    Codigos world("vaciar");
    world.entrada->campoDeEntrada->setText("blanz");
    // Turning the entry off and on again is what runs its enabling step; the text set before it
    // must not survive.
    world.entrada->setEnabled(false);
    world.entrada->setEnabled(true);
    EXPECT_EQ(world.escrito(), "");
}

// The main road of the codes: typed in the menu, shown in the real house.
TEST(AdministradorCodigo, TheAcceptedCodeReachesTheHouseWhichShowsItsShowcaseOnly) {
    // The typed text, the code the house should receive, and which of the two showcases should
    // then be active.
    struct Case {
        const char* typed;
        const char* handed;
        bool pelmora, quintavo;
    } cases[] = {
        {"blanz", "BLANZ", true, false}, {"Quorl", "QUORL", false, true}, {"niebla", "NIEBLA", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Codigos world("casa", {"EscenaMenu", "EscenaJuego"});
        // Without this entry "niebla" would be turned away in the menu and the case would never
        // test a code the house has no showcase for.
        world.entrada->codigos.push_back("NIEBLA"); // accepted, and known to no showcase
        world.aceptar(c.typed);
        world.jugar();
        // Time for the switch to the house and its first frames, in which the showcases react to
        // the code.
        world.runFor(1.5);
        ASSERT_EQ(world.runtime.activeScene().name, "EscenaJuego");
        EXPECT_EQ(EstadoJuego::estadoJuego->codigoEnEscena, std::optional<std::string>(c.handed));
        ASSERT_NE(world.find("PelmoraGamePlay"), nullptr);
        EXPECT_EQ(world.find("PelmoraGamePlay")->activeSelf(), c.pelmora);
        // Both showcases are checked in each case, so showing the wrong one or both of them fails.
        EXPECT_EQ(world.find("Quintavo")->activeSelf(), c.quintavo);
    }
}

TEST(AdministradorCodigo, WithoutTheMenuTheEntryLogsAndStillKeepsItsCode) {
    Codigos world("sinmenu");
    world.tap("BotonCodigo");
    // Turned off only once the panel is open, so that the field can still be tapped and typed
    // into.
    world.find("EstadoMenu")->setActive(false);
    // Errors are counted from here, leaving out whatever came before the menu was turned off.
    const int before = world.errors();
    world.tap("CampoDeCodigo");
    world.type("xyz");
    // Called directly, as are the next two, so that each runs the entry's own code without a
    // button in between.
    world.entrada->Aceptar();
    EXPECT_EQ(world.campo(), kRojoClaro);
    world.entrada->campoDeEntrada->setText("blanz");
    world.entrada->Aceptar();
    EXPECT_EQ(world.entrada->codigo, "BLANZ");
    world.entrada->Rechazar();
    EXPECT_EQ(world.entrada->codigo, "");
    // Two calls of Aceptar() and one of Rechazar() have been made without a menu, and three errors
    // are expected in all. The tint and the code still change as they should.
    EXPECT_EQ(world.errors(), before + 3) << world.log();
    EXPECT_NE(world.log().find("AdministradorCodigo en 'AdministradorCodigo': falta un EstadoMenu"),
              std::string::npos);
}

TEST(AdministradorCodigo, AMenuWithoutTheEntryHandsOverNoCode) {
    Codigos world("sinentrada");
    world.runtime.destroy(*world.find("AdministradorCodigo"));
    // The destroyed object is gone once this frame has run. The plain pointer world.entrada no
    // longer leads anywhere and must not be used from here on, unlike the static reference, which
    // can be tested.
    world.frame();
    ASSERT_FALSE(AdministradorCodigo::administradorCodigo);
    // Playing must work without the entry: the house still gets a code that is set but empty.
    world.jugar();
    EXPECT_EQ(EstadoJuego::estadoJuego->codigoEnEscena, std::optional<std::string>(""));
}
