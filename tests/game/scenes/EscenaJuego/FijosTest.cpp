// The house's fixtures, traps, clock and passages in the real game scene: each one's main path,
// driven by the player's own collider entering the trigger volumes and by the use action.
#include "tests/support/GameRun.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "Scripts/Caida.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Baul.h"
#include "Scripts/Elementos/CajaDeFusibles.h"
#include "Scripts/Elementos/CajaDeMadera.h"
#include "Scripts/Elementos/CajaFuerte.h"
#include "Scripts/Elementos/Calefon.h"
#include "Scripts/Elementos/CamaraDeVigilancia.h"
#include "Scripts/Elementos/Codigo.h"
#include "Scripts/Elementos/CortadorDeElectricidad.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Morza.h"
#include "Scripts/Elementos/Pasadiso.h"
#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Inestable.h"
#include "Scripts/Jugador.h"
#include "Scripts/PisoCrujiente.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Reloj.h"
#include "Scripts/Sonidos.h"
#include "Scripts/Vista.h"
#include "Scripts/ZonaMortal.h"
#include "Scripts/ZonaPeligrosa.h"
#include "Scripts/ZonaPerro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/FileWriter.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

using Accion = Elemento::Accion;

// One loaded match with shortcuts for the tests. Physics and input are mostly bypassed: tests put
// items in the hand, call trigger handlers and use actions directly, then advance fixed steps of
// 0.02 s so that the fixtures work out their next action.
struct Casa : testsupport::GameRun {
    Casa() : GameRun("casa-fijos") {
        LogCapture log;
        EXPECT_TRUE(runtime.loadSceneNow("EscenaJuego"));
        // A match with every lock on the door and the water heater off.
        EstadoJuego::estadoJuego->dificultad = EstadoJuego::Dificultad::Fantasma;
        // The difficulty is set between the load and these first steps, so the scene's set-up
        // already sees it when it runs. Later changes by a test come after that set-up.
        steps(2);
        for (const LogLine& line : log.lines())
            EXPECT_NE(line.type, LogType::Error) << line.text;
        jugador = runtime.findObjectOfType<Jugador>();
        psicopata = runtime.findObjectOfType<Psicopata>();
    }
    // Returns the first match and doesn't check that it is the sole one. The house has several
    // Inestable, for example, so a test that needs a particular one should look it up by name with
    // objeto().
    template <class T> T& unico() {
        T* found = runtime.findObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    GameObject& objeto(const char* name) {
        GameObject* found = runtime.find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The player's own capsule, as the trigger volumes meet it.
    Collider& colisionador() { return *jugador->getComponent<CharacterController>(); }
    // Puts the house's first item of that class in the hands.
    template <class T> void sostener() {
        Cartera::cartera->objeto_en_mano = runtime.findObjectOfType<T>(true);
    }
    // The killer heads for a point near p after a noise there.
    bool oye_cerca_de(const Vector3& p, float radio = 2.5f) const {
        return psicopata->destino_actual && math::distance(*psicopata->destino_actual, p) < radio;
    }
    // Counts the one-shot sources that exist right now, not all that were ever started. A finished
    // sound drops out of the count, so tests read it soon after the event or compare it before and
    // after.
    int sonidos(const std::shared_ptr<AudioClip>& clip) const {
        int n = 0;
        for (auto& o : runtime.objects()) {
            if (o->name() != "One shot audio") continue;
            if (auto* s = o->getComponent<AudioSource>(); s && s->clip == clip) ++n;
        }
        return n;
    }

    Jugador* jugador = nullptr;
    Psicopata* psicopata = nullptr;
};

} // namespace

TEST(EscenaJuegoFijos, TheTrunkOpensAndTheJewelryBoxBecomesTakeable) {
    Casa casa;
    Baul& baul = casa.unico<Baul>();
    CajaDeMadera& caja = casa.unico<CajaDeMadera>();
    // The action on offer is worked out during a step, so each change of the hand or of the state
    // needs one before it is checked.
    casa.steps(1);
    EXPECT_EQ(baul.accion, Accion::SinAccion);
    EXPECT_EQ(caja.accion, Accion::SinAccion) << "shut in the trunk";
    casa.sostener<LlaveOxidada>();
    casa.steps(1);
    ASSERT_EQ(baul.accion, Accion::Agarrar);
    baul.accion_general();
    casa.steps(1);
    EXPECT_TRUE(baul.abierto);
    EXPECT_EQ(caja.accion, Accion::Agarrar);
    EXPECT_EQ(casa.sonidos(Sonidos::sonidos->baul_abrir), 1);
}

// The trunk leaves the view ray only at its first "no action"; once the rusty key has been held
// and gone, it stays in view offering nothing, and the use must leave it shut.
TEST(EscenaJuegoFijos, OnceTheRustyKeyHasGoneTheUseLeavesTheTrunkShut) {
    Casa casa;
    Baul& baul = casa.unico<Baul>();
    GameObject& jugador = casa.jugador->gameObject();
    // Both controllers are switched off, or they would move the player or turn the view away from
    // the trunk between steps.
    jugador.getComponent<CharacterController>()->setEnabled(false);
    jugador.getComponent<FP_CameraLook>()->setEnabled(false);
    // South of the trunk, looking down at its lid.
    jugador.transform().setPositionAndRotation({11.0f, 3.99f, 3.4f}, math::euler({0, 180, 0}));
    Vector3 hacia = baul.transform().position() - Vista::vista->transform().position();
    // Turns the line from the eye to the trunk into a pitch in degrees, positive when looking
    // down. A target 1 below and 1 ahead gives atan2(1, 1), which is 45.
    float inclinacion = glm::degrees(std::atan2(-hacia.y, std::hypot(hacia.x, hacia.z)));
    // The body already carries the turn of 180 degrees, so the head gets the pitch alone.
    jugador.transform().find("Cabeza")->setLocalEulerAngles({inclinacion, 0, 0});
    casa.steps(2);
    EXPECT_EQ(Vista::vista->elemento_en_vista, nullptr) << "without the key, out of the view ray";
    casa.sostener<LlaveOxidada>();
    casa.steps(2);
    ASSERT_EQ(Vista::vista->elemento_en_vista, &baul);
    // The key is taken away while the trunk is in view, which leads to the state under test: still
    // seen, but with no action.
    Cartera::cartera->objeto_en_mano = nullptr;
    casa.steps(2);
    ASSERT_EQ(Vista::vista->elemento_en_vista, &baul) << "still in view";
    ASSERT_EQ(baul.accion, Accion::SinAccion);
    // The use goes through the controller, as a player's would, because it is the path from the
    // viewed element to its action that must leave the trunk shut.
    Controlador::controlador->agarrar_objeto();
    EXPECT_FALSE(baul.abierto);
    EXPECT_EQ(casa.sonidos(Sonidos::sonidos->baul_abrir), 0);
}

TEST(EscenaJuegoFijos, TheHammerBreaksTheMirrorAndTheCodeOpensTheSafe) {
    Casa casa;
    Espejo& espejo = casa.unico<Espejo>();
    CajaFuerte& caja = casa.unico<CajaFuerte>();
    casa.sostener<Codigo>();
    casa.steps(1);
    EXPECT_EQ(caja.accion, Accion::SinAccion) << "the mirror still covers it";
    EXPECT_FALSE(caja.coll->enabled());
    // The hammer takes the place of the code in the hand, so the code has to be put back before
    // the safe is tried again.
    casa.sostener<Martillo>();
    casa.steps(1);
    ASSERT_EQ(espejo.accion, Accion::Romper);
    espejo.accion_general();
    EXPECT_TRUE(espejo.ya_esta_roto);
    // Looked at without a step in between: the shards stop being kinematic in the same call that
    // breaks the mirror.
    EXPECT_FALSE(espejo.vidrios.front()->isKinematic()) << "the shards fall";
    casa.sostener<Codigo>();
    casa.steps(1);
    ASSERT_EQ(caja.accion, Accion::Agarrar);
    caja.accion_general();
    casa.steps(1);
    EXPECT_TRUE(caja.abierta);
    // The red key becomes available through the open safe, after the step that follows its
    // opening.
    EXPECT_EQ(casa.unico<LlaveRoja>().accion, Accion::Agarrar) << "the red key can be taken";
}

TEST(EscenaJuegoFijos, TheViseCrushesTheBoxShowsTheBlueKeyAndMakesANoise) {
    Casa casa;
    Morza& morza = casa.unico<Morza>();
    ASSERT_TRUE(morza.llave_azul);
    EXPECT_FALSE(morza.llave_azul->activeSelf()) << "hidden after the first frame";
    casa.sostener<CajaDeMadera>();
    casa.steps(1);
    ASSERT_EQ(morza.accion, Accion::Agarrar);
    // The vise needs two uses. The first takes the box out of the hand and leaves the key hidden;
    // the second crushes the box, shows the key and makes the noise.
    morza.accion_general();
    EXPECT_FALSE(Cartera::cartera->contiene_algo());
    EXPECT_FALSE(morza.llave_azul->activeSelf());
    morza.accion_general();
    EXPECT_TRUE(morza.llave_azul->activeSelf());
    EXPECT_TRUE(casa.oye_cerca_de(casa.jugador->transform().position()));
    casa.steps(1);
    EXPECT_EQ(morza.accion, Accion::SinAccion);
}

TEST(EscenaJuegoFijos, TheSceneSetUpStartsBeforeTheViseSoTheBlueKeyStaysHidden) {
    // Whatever the set-up does with the key on its first frame, the vise's comes later.
    Casa casa;
    // Positions in the runtime's object list stand for the order in which the objects start, so
    // the set-up's index has to be the lower one.
    std::size_t escena = 0, morza = 0;
    for (std::size_t i = 0; i < casa.runtime.objects().size(); ++i) {
        const GameObject& o = *casa.runtime.objects()[i];
        if (o.getComponent<EstadoEscena>()) escena = i;
        if (o.getComponent<Morza>()) morza = i;
    }
    EXPECT_LT(escena, morza);
}

TEST(EscenaJuegoFijos, ThePaintingBreaksWithBareHands) {
    Casa casa;
    Cuadro& cuadro = casa.unico<Cuadro>();
    // No step is needed here or after the breaking: the two steps of the constructor have set the
    // first action, and breaking the painting clears it at once.
    EXPECT_EQ(cuadro.accion, Accion::Romper);
    cuadro.accion_general();
    EXPECT_TRUE(cuadro.ya_esta_roto);
    EXPECT_FALSE(cuadro.cuadro_sano->activeSelf());
    EXPECT_TRUE(cuadro.cuadro_roto->activeSelf());
    EXPECT_EQ(cuadro.accion, Accion::SinAccion);
}

TEST(EscenaJuegoFijos, TheFallenMountLetsTheCuttersCutTheFuseBox) {
    Casa casa;
    // The box depends on two things, the cutters in the hand and the fallen mount. The cutters are
    // given first, so that the mount is the one thing that changes between the two checks.
    CajaDeFusibles& caja = casa.unico<CajaDeFusibles>();
    casa.sostener<Pinza>();
    casa.steps(1);
    EXPECT_EQ(caja.accion, Accion::SinAccion) << "the mount has not fallen";
    casa.objeto("SoporteFusibles").getComponent<Inestable>()->onTriggerEnter(casa.colisionador());
    casa.steps(1);
    ASSERT_EQ(caja.accion, Accion::Cortar);
    caja.accion_general();
    EXPECT_TRUE(caja.cortado);
    EXPECT_TRUE(casa.unico<TrabaElectricidad>().cortado_1) << "lamp 1 is green";
}

TEST(EscenaJuegoFijos, TheWaterHeaterAndItsDeadlyZone) {
    Casa casa;
    Calefon& calefon = casa.unico<Calefon>();
    ASSERT_TRUE(calefon.zona_mortal);
    EXPECT_FALSE(calefon.zona_mortal->activeSelf());
    casa.sostener<Martillo>();
    casa.steps(1);
    EXPECT_EQ(calefon.accion, Accion::SinAccion) << "off";
    // The match starts with the heater off, so it is switched on here; until then even the hammer
    // is offered nothing.
    calefon.Activar();
    casa.steps(1);
    EXPECT_TRUE(calefon.zona_mortal->activeSelf());
    ASSERT_EQ(calefon.accion, Accion::Romper);
    calefon.accion_general();
    // The zone must outlive the blow by about 0.7 s: it is still active after 34 steps, 0.68 s,
    // and gone after 36, 0.72 s. The sound lasts longer and is checked for silence after 81 steps,
    // 1.62 s.
    casa.steps(34); // 0.68 s
    EXPECT_TRUE(calefon.zona_mortal->activeSelf());
    casa.steps(2);
    EXPECT_FALSE(calefon.zona_mortal->activeSelf());
    EXPECT_TRUE(calefon.vapor_sonido->isPlaying()) << "the steam still fades";
    casa.steps(45);
    EXPECT_FALSE(calefon.vapor_sonido->isPlaying());
}

TEST(EscenaJuegoFijos, TheCutterMarksItsPassage) {
    Casa casa;
    CortadorDeElectricidad& cortador = casa.unico<CortadorDeElectricidad>();
    ASSERT_TRUE(cortador.pasadiso);
    EXPECT_TRUE(cortador.pasadiso->con_electricidad);
    casa.sostener<Pinza>();
    casa.steps(1);
    ASSERT_EQ(cortador.accion, Accion::Cortar);
    // The cut shows on the passage, whose electricity flag was true before. The cutter keeps no
    // finished state, so it goes on offering the cut.
    cortador.accion_general();
    casa.steps(1);
    EXPECT_FALSE(cortador.pasadiso->con_electricidad);
    EXPECT_EQ(cortador.accion, Accion::Cortar) << "a further cut plays again";
}

TEST(EscenaJuegoFijos, TheBrokenCameraSilencesItsZone) {
    Casa casa;
    CamaraDeVigilancia& camara = casa.unico<CamaraDeVigilancia>();
    ZonaPeligrosa& zona = casa.unico<ZonaPeligrosa>();
    casa.steps(30); // the beep waits 0.5 s from the start, as from any entry
    zona.onTriggerEnter(casa.colisionador());
    EXPECT_TRUE(casa.oye_cerca_de(casa.jugador->transform().position())) << "the zone betrays the player";
    EXPECT_EQ(casa.sonidos(Sonidos::sonidos->camara_beep_beep), 1);
    casa.sostener<Martillo>();
    casa.steps(1);
    ASSERT_EQ(camara.accion, Accion::Romper);
    camara.accion_general();
    EXPECT_TRUE(camara.rota);
    EXPECT_FALSE(camara.zona_peligrosa->activeSelf());
    // 30 steps are 0.6 s, more than the 0.5 s wait, so the silence comes from the broken camera
    // and not from entering again too soon. The first beep has also ended by then and left the
    // count.
    casa.steps(30);
    zona.onTriggerEnter(casa.colisionador());
    EXPECT_EQ(casa.sonidos(Sonidos::sonidos->camara_beep_beep), 0) << "the beep is gone and none again";
}

TEST(EscenaJuegoTrampas, TheCollapsingFloorDropsThePlayerWithANoise) {
    Casa casa;
    Caida& caida = casa.unico<Caida>();
    caida.onTriggerEnter(casa.colisionador());
    EXPECT_TRUE(caida.ya_roto);
    EXPECT_FALSE(caida.suelo->enabled());
    EXPECT_TRUE(casa.jugador->en_el_aire);
    EXPECT_TRUE(casa.oye_cerca_de(caida.caida_lugar->position()));
    EXPECT_FALSE(caida.trozo_techo->activeSelf());
    // The floor returns after 3 s, and 151 steps are 3.02 s, one step past it.
    casa.steps(151);
    EXPECT_TRUE(caida.suelo->enabled()) << "back 3 s later";
    // Into the hole again: another drop with its noise and sound, the pieces already down. A door
    // on his way to the first noise would make him deaf to it.
    while (casa.psicopata->AbriendoPuertaBloqueda())
        casa.steps(1);
    // Clearing the destination makes the next check depend on the second fall. Otherwise the noise
    // of the first one could still satisfy it.
    casa.psicopata->destino_actual.reset();
    caida.onTriggerEnter(casa.colisionador());
    EXPECT_FALSE(caida.suelo->enabled());
    EXPECT_TRUE(casa.oye_cerca_de(caida.caida_lugar->position()));
    EXPECT_EQ(casa.sonidos(Sonidos::sonidos->suelo_derrumbe), 1) << "the first one has ended";
    casa.steps(151);
    EXPECT_TRUE(caida.suelo->enabled());
}

TEST(EscenaJuegoTrampas, TheVaseFallsAndLandsOnceWithANoise) {
    Casa casa;
    Inestable& jarron = *casa.objeto("JarronInestable").getComponent<Inestable>();
    jarron.onTriggerEnter(casa.colisionador());
    EXPECT_TRUE(jarron.caido);
    // The fall is left to the physics, with a limit of 100 steps, or 2 s, so that a vase that
    // never lands fails the test and doesn't hang it.
    for (int i = 0; i < 100 && jarron.en_el_aire; ++i)
        casa.steps(1);
    EXPECT_FALSE(jarron.en_el_aire) << "it landed";
    EXPECT_TRUE(casa.oye_cerca_de(jarron.transform().position()));
    EXPECT_EQ(jarron.gameObject().layer(), LayerMask::nameToLayer("Fantasma"));
    // The landing plays one of two clips, so both are counted together and the sum shows how often
    // it landed.
    auto caidas = [&] {
        return casa.sonidos(Sonidos::sonidos->caida_objeto[0]) +
               casa.sonidos(Sonidos::sonidos->caida_objeto[1]);
    };
    EXPECT_EQ(caidas(), 1);
    casa.steps(10); // resting on the shelf, touching it
    EXPECT_EQ(caidas(), 1) << "only the first contact is the landing";
}

TEST(EscenaJuegoTrampas, CreakyBoardsCallTheKillerOnlyWhenTheMatchHasThem) {
    // Each setting gets a house of its own, so that a noise from one case can't be taken for one
    // in the other.
    for (bool crujen : {false, true}) {
        Casa casa;
        EstadoJuego::estadoJuego->pisosCrujen = crujen;
        PisoCrujiente& piso = *casa.objeto("PisoCrujientePlantaBaja").getComponent<PisoCrujiente>();
        piso.onTriggerEnter(casa.colisionador());
        EXPECT_EQ(casa.oye_cerca_de(piso.transform().position()), crujen);
        EXPECT_EQ(casa.sonidos(Sonidos::sonidos->piso_cruje[0]) +
                      casa.sonidos(Sonidos::sonidos->piso_cruje[1]),
                  crujen ? 1 : 0);
        if (!crujen) continue;
        // The creak is heard at the mesh point under the player, away from the board.
        const Vector3 bajo_el_jugador = casa.jugador->posicion_para_la_persecucion();
        // Makes sure that the board and the player's mesh point are more than 1 m apart. If they
        // coincided, the check of the sound's position below couldn't tell them apart.
        ASSERT_GT(math::distance(bajo_el_jugador, piso.transform().position()), 1.0f);
        for (auto& o : casa.runtime.objects()) {
            auto* fuente = o->name() == "One shot audio" ? o->getComponent<AudioSource>() : nullptr;
            if (!fuente) continue;
            EXPECT_LT(math::distance(o->transform().position(), bajo_el_jugador), 0.01f);
            EXPECT_FLOAT_EQ(fuente->volume, 0.4f);
        }
    }
}

TEST(EscenaJuegoTrampas, TheDeadlyZoneKillsACrouchedPlayerOnceEvenWhenEnteredAgain) {
    Casa casa;
    // The heater starts off and its zone inactive, so it is switched on to give the zone its
    // effect.
    casa.unico<Calefon>().Activar();
    ZonaMortal& zona = casa.unico<ZonaMortal>();
    FP_Controller& controlador = casa.unico<FP_Controller>();
    zona.onTriggerEnter(casa.colisionador());
    EXPECT_FALSE(casa.jugador->muerto) << "standing";
    controlador.crouch = true;
    // The scream is an extra audio source on the player's object, so the number of sources shows
    // both that it started and that it was removed afterwards.
    auto fuentes = [&] { return casa.jugador->gameObject().getComponents<AudioSource>().size(); };
    std::size_t antes = fuentes();
    zona.onTriggerEnter(casa.colisionador());
    EXPECT_TRUE(casa.jugador->muerto);
    EXPECT_EQ(fuentes(), antes + 1) << "the scream";
    casa.steps(60);
    EXPECT_EQ(fuentes(), antes) << "gone once it has played";
    zona.onTriggerEnter(casa.colisionador()); // in again during the death
    casa.steps(60);
    // A death costs one hour. A second entry that counted as another death would take the hour
    // past 1.
    EXPECT_EQ(EstadoEscena::estadoEscena->hora, 1) << "one death, one hour";
}

TEST(EscenaJuegoTrampas, TheDogIsHeardOnlyInItsZone) {
    Casa casa;
    ZonaPerro& zona = casa.unico<ZonaPerro>();
    ASSERT_TRUE(zona.audioSource);
    // The source is switched as a whole by entering and leaving, and no step is needed between a
    // trigger call and its check.
    EXPECT_FALSE(zona.audioSource->enabled());
    zona.onTriggerEnter(casa.colisionador());
    EXPECT_TRUE(zona.audioSource->enabled());
    zona.onTriggerExit(casa.colisionador());
    EXPECT_FALSE(zona.audioSource->enabled());
}

TEST(EscenaJuegoRelojYPasadisos, TheClockStrikesOnceAMinute) {
    Casa casa;
    Reloj& reloj = casa.unico<Reloj>();
    reloj.onTriggerEnter(casa.colisionador());
    EXPECT_TRUE(reloj.audioSource->isPlaying());
    EXPECT_TRUE(casa.oye_cerca_de(reloj.transform().position()));
    EXPECT_TRUE(reloj.ya_sono);
    // At 0.02 s a step, 2995 steps are 59.9 s and the next 6 bring it to 60.02 s, so the two
    // checks lie close on either side of the minute.
    casa.steps(2995);
    EXPECT_TRUE(reloj.ya_sono) << "still struck at 59.9 s";
    casa.steps(6);
    EXPECT_FALSE(reloj.ya_sono) << "re-armed after 60 s";
}

TEST(EscenaJuegoRelojYPasadisos, ThePassageMovesThePlayerToItsFarEnd) {
    Casa casa;
    Pasadiso& pasadiso = *casa.objeto("PasadisoArmario").getComponent<Pasadiso>();
    // The end point lies on the floor, and the 0.99 lifts the player's position to where it is
    // when he stands there.
    casa.jugador->transform().setPosition(pasadiso.punto_1->position() + Vector3{0, 0.99f, 0});
    casa.steps(1);
    ASSERT_EQ(pasadiso.accion, Accion::Agarrar);
    pasadiso.accion_general();
    // The crossing takes time, so 70 steps, 1.4 s, are run before the arrival is measured. Only
    // the horizontal distance is compared, because the player's position is higher than the end
    // point on the floor.
    casa.steps(70);
    Vector3 llegada = casa.jugador->transform().position() - pasadiso.punto_2->position();
    EXPECT_LT(std::hypot(llegada.x, llegada.z), 0.3f) << "at the far end, standing on its floor";
}

// Each row is played in a new house: its preparation runs, the tool is put in the hand, and one
// step lets the fixture choose its action. With Pinza in hand, CajaDeFusibles gives SinAccion as
// it stands but Cortar once caer() has brought its mount down. A new fixture or state needs just
// another row.
TEST(EscenaJuegoFijos, EachFixtureOffersItsActionForItsToolAndState) {
    struct Caso {
        const char* fijo;
        const char* herramienta; // in hand
        std::function<void(Casa&)> antes;
        Accion esperada;
    };
    auto nada = [](Casa&) {};
    const Caso casos[] = {
        {"Baul", "", nada, Accion::SinAccion},
        {"Baul", "LlaveOxidada", nada, Accion::Agarrar},
        {"Baul", "LlaveOxidada", [](Casa& c) { c.unico<Baul>().accion_general(); }, Accion::Agarrar},
        {"CajaFuerte", "Codigo", nada, Accion::SinAccion},
        {"CajaFuerte", "Codigo", [](Casa& c) { c.unico<Espejo>().ya_esta_roto = true; }, Accion::Agarrar},
        {"Morza", "", nada, Accion::SinAccion},
        {"Morza", "CajaDeMadera", nada, Accion::Agarrar},
        {"Espejo", "Martillo", nada, Accion::Romper},
        {"Espejo", "Martillo", [](Casa& c) { c.unico<Espejo>().accion_general(); }, Accion::SinAccion},
        {"Cuadro", "", nada, Accion::Romper},
        {"Cuadro", "", [](Casa& c) { c.unico<Cuadro>().romper(); }, Accion::SinAccion},
        {"CajaDeFusibles", "Pinza", nada, Accion::SinAccion},
        {"CajaDeFusibles", "Pinza", [](Casa& c) { c.unico<Inestable>().caer(); }, Accion::Cortar},
        {"Calefon", "Martillo", nada, Accion::SinAccion},
        {"Calefon", "Martillo", [](Casa& c) { c.unico<Calefon>().Activar(); }, Accion::Romper},
        {"Calefon", "Martillo",
         [](Casa& c) {
             // Breaking the heater ends its offer by the next step, although its deadly zone stays
             // active for about 0.7 s more.
             c.unico<Calefon>().Activar();
             c.unico<Calefon>().Romper();
         },
         Accion::SinAccion},
        {"CortadorDeElectricidad", "", nada, Accion::SinAccion},
        {"CortadorDeElectricidad", "Pinza", [](Casa& c) { c.unico<CortadorDeElectricidad>().cortar(); },
         Accion::Cortar},
        {"CamaraDeVigilancia", "Martillo", nada, Accion::Romper},
        {"CamaraDeVigilancia", "Martillo", [](Casa& c) { c.unico<CamaraDeVigilancia>().romper(); },
         Accion::SinAccion},
    };
    for (const Caso& caso : casos) {
        Casa casa;
        caso.antes(casa);
        std::string herramienta = caso.herramienta;
        Objeto* objeto = nullptr;
        for (Objeto* o : casa.runtime.findObjectsOfType<Objeto>(true)) {
            // Tools are matched by the name of their type, not of their object. An empty name
            // matches none and leaves the hand empty.
            if (!herramienta.empty() && o->type().name == herramienta) objeto = o;
        }
        Cartera::cartera->objeto_en_mano = objeto;
        casa.steps(1);
        auto* fijo = casa.objeto(caso.fijo).getComponent<Elemento>();
        ASSERT_NE(fijo, nullptr) << caso.fijo;
        EXPECT_EQ(fijo->accion, caso.esperada) << caso.fijo << " with '" << caso.herramienta << "'";
    }
}

TEST(EscenaJuegoFijos, TheSafeCanBeSeenAndUsedOnlyWithTheCodeTheMirrorBrokenAndItClosed) {
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i run through all eight combinations. Only i = 3, binary 011, has
        // the code held, the mirror broken and the safe still closed, so it alone expects the
        // collider on and an action.
        bool codigo = i & 1, roto = i & 2, abierta = i & 4;
        Casa casa;
        CajaFuerte& caja = casa.unico<CajaFuerte>();
        // The flags are written directly, which also allows combinations that play wouldn't reach,
        // such as an open safe behind a whole mirror.
        casa.unico<Espejo>().ya_esta_roto = roto;
        caja.abierta = abierta;
        if (codigo) casa.sostener<Codigo>();
        casa.steps(1);
        bool puede = codigo && roto && !abierta;
        EXPECT_EQ(caja.coll->enabled(), puede) << i;
        EXPECT_EQ(caja.accion, puede ? Accion::Agarrar : Accion::SinAccion) << i;
    }
}

TEST(EscenaJuegoTrampas, TheWatchedZoneBeepsOnlyHalfASecondAfterTheLastEntry) {
    Casa casa;
    ZonaPeligrosa& zona = casa.unico<ZonaPeligrosa>();
    // Entries at about 1.0, 1.3, 1.7 and 2.3 s: four noises, beeps at the first and the last.
    int beeps = 0;
    // The gaps between entries are 0.3, 0.4 and 0.6 s. The third entry is the telling one: it
    // comes 0.7 s after the first beep but 0.4 s after the second entry, so it stays silent
    // because silent entries restart the wait too.
    const std::pair<int, bool> entradas[] = {{50, true}, {15, false}, {20, false}, {30, true}};
    for (auto [pasos, pita] : entradas) {
        casa.steps(pasos);
        // Counted just before the entry, so that the difference holds the new beep alone, even if
        // an earlier one is still playing or has ended.
        int antes = casa.sonidos(Sonidos::sonidos->camara_beep_beep);
        zona.onTriggerEnter(casa.colisionador());
        beeps += casa.sonidos(Sonidos::sonidos->camara_beep_beep) - antes;
        EXPECT_EQ(casa.sonidos(Sonidos::sonidos->camara_beep_beep) - antes, pita ? 1 : 0)
            << "at " << Time::time();
    }
    EXPECT_EQ(beeps, 2);
}

TEST(EscenaJuegoTrampas, OnlyThePlayerSetsOffTheTraps) {
    Casa casa;
    GameObject& otro = casa.runtime.createObject("Caja");
    Collider& caja = otro.addComponent<BoxCollider>();
    // Every other condition is met first: 0.6 s for the beep's wait, the heater on, the player
    // crouched and the boards set to creak. What then holds the traps back is that the collider
    // isn't the player's.
    casa.steps(30);
    casa.unico<Calefon>().Activar();
    casa.unico<FP_Controller>().crouch = true;
    EstadoJuego::estadoJuego->pisosCrujen = true;
    casa.unico<Caida>().onTriggerEnter(caja);
    // This sets off the first Inestable found and the next line the vase by name; the loop below
    // then checks every one in the house.
    casa.unico<Inestable>().onTriggerEnter(caja);
    casa.objeto("JarronInestable").getComponent<Inestable>()->onTriggerEnter(caja);
    casa.objeto("PisoCrujientePlantaAlta").getComponent<PisoCrujiente>()->onTriggerEnter(caja);
    casa.unico<ZonaMortal>().onTriggerEnter(caja);
    casa.unico<ZonaPeligrosa>().onTriggerEnter(caja);
    casa.unico<ZonaPerro>().onTriggerEnter(caja);
    casa.unico<Reloj>().onTriggerEnter(caja);
    EXPECT_FALSE(casa.unico<Caida>().ya_roto);
    for (Inestable* i : casa.runtime.findObjectsOfType<Inestable>(true))
        EXPECT_FALSE(i->caido);
    EXPECT_FALSE(casa.jugador->muerto);
    EXPECT_FALSE(casa.unico<ZonaPerro>().audioSource->enabled());
    EXPECT_FALSE(casa.unico<Reloj>().ya_sono);
    // Covers the traps that show no flag here, such as the boards and the watched zone, since a
    // noise would have given the killer a destination.
    EXPECT_FALSE(casa.psicopata->destino_actual) << "no noise";
}

TEST(EscenaJuegoRelojYPasadisos, TheClockStrikesAtZeroNotAtThirtyAndAgainAtSixtyOne) {
    Casa casa;
    Reloj& reloj = casa.unico<Reloj>();
    int golpes = 0;
    // The values are waits that add up, not times: 0, then 30, then 31 more for a total of 61 s.
    // At 50 steps a second they become 0, 1500 and 1550 steps.
    for (int segundos : {0, 30, 31}) { // 0, 30 and 61 s
        casa.steps(segundos * 50);
        // Stopped before each entry, so that isPlaying() afterwards can only mean that this entry
        // made the clock strike.
        reloj.audioSource->stop();
        reloj.onTriggerEnter(casa.colisionador());
        golpes += reloj.audioSource->isPlaying();
    }
    EXPECT_EQ(golpes, 2);
}

TEST(EscenaJuegoRelojYPasadisos, ThePassageIsInReachUpToTwoMetres) {
    Casa casa;
    Pasadiso& pasadiso = *casa.objeto("PasadisoVapor").getComponent<Pasadiso>();
    // The limit itself is in reach and the smallest excess, 2.0001, is not. The last distance
    // shows that the action comes back after it was withdrawn.
    for (auto [distancia, accion] : {std::pair{2.0f, Accion::Agarrar}, std::pair{2.0001f, Accion::SinAccion},
                                     std::pair{1.0f, Accion::Agarrar}}) {
        casa.jugador->transform().setPosition(pasadiso.transform().position() + Vector3{0, 0, distancia});
        // The update is called directly, because a full step could move the player and spoil a
        // distance that has to be exact.
        pasadiso.update();
        EXPECT_EQ(pasadiso.accion, accion) << distancia;
    }
}

TEST(EscenaJuegoRelojYPasadisos, ACrossingDuringAChaseIsAForcedNoiseAtTheEndThePlayerEnteredBy) {
    for (bool persigue : {false, true}) {
        Casa casa;
        Pasadiso& pasadiso = *casa.objeto("PasadisoElectrico").getComponent<Pasadiso>();
        casa.psicopata->persiguiendo = persigue;
        // The player starts at the second end, so the noise is expected there and not at the end
        // he goes to. The narrow radius of 0.5 keeps the two apart.
        casa.jugador->transform().setPosition(pasadiso.punto_2->position() + Vector3{0, 0.99f, 0});
        pasadiso.accion_general();
        EXPECT_EQ(casa.oye_cerca_de(pasadiso.punto_2->position(), 0.5f), persigue);
    }
}

// Equal distances count as standing at the first end; the noise is forced, so it restarts a
// chase headed close to that end already.
TEST(EscenaJuegoRelojYPasadisos, ACrossingFromHalfWayGoesToTheSecondEndWithAForcedNoiseAtTheFirst) {
    Casa casa;
    Pasadiso& pasadiso = *casa.objeto("PasadisoElectrico").getComponent<Pasadiso>();
    // Ends one metre either side of the player, exactly.
    const Vector3 medio = pasadiso.punto_1->position() + Vector3(0, 0.99f, 0);
    GameObject& uno = casa.runtime.createObject("Punto1");
    GameObject& dos = casa.runtime.createObject("Punto2");
    uno.transform().setPosition(medio + Vector3(1, 0, 0));
    dos.transform().setPosition(medio - Vector3(1, 0, 0));
    pasadiso.punto_1 = &uno.transform();
    pasadiso.punto_2 = &dos.transform();
    casa.jugador->transform().setPosition(medio);
    // An unforced noise, made before the chase flag is set, gives him the destination. The
    // crossing then has to add its own noise on top of that.
    casa.psicopata->nuevo_ruido(uno.transform(), false); // he already heads for the first end
    const auto hacia_uno = casa.psicopata->destino_actual;
    ASSERT_TRUE(hacia_uno);
    casa.psicopata->persiguiendo = true;
    // Capturing starts after the first noise, so that only chases started by the crossing are
    // counted.
    LogCapture log;
    pasadiso.accion_general();
    int persecuciones = 0;
    // The destination doesn't change, so it can't show that the second noise was taken. The line
    // logged when the chase state is enabled does, and it must appear exactly once.
    for (const LogLine& line : log.lines())
        persecuciones += line.text == "EstadoPersecucion HABILITADO";
    EXPECT_EQ(persecuciones, 1) << "the noise at the first end, taken although he heads there";
    EXPECT_EQ(casa.psicopata->destino_actual, hacia_uno) << "at the first end";
    casa.steps(70);
    // Comparing the two distances is enough to show which end he reached, without relying on the
    // exact spot where he comes to rest.
    EXPECT_LT(math::distance(casa.jugador->transform().position(), dos.transform().position()),
              math::distance(casa.jugador->transform().position(), uno.transform().position()))
        << "moved to the second end";
}
