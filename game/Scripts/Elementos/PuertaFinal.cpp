/*
 * Keeps the exit shut until enough locks are undone, then runs the ending once. Locks are counted
 * through the static traba_desbloqueada, on the instance that awake stores in puertaFinal. update
 * compares the count with the difficulty's quota to offer or withdraw the action, and
 * accion_general checks it again before abrir. The swap of the room doors follows later, through
 * invoke.
 */
#include "Scripts/Elementos/PuertaFinal.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Agitacion.h"
#include "Scripts/BloqueosPorDificultad.h"
#include "Scripts/CamaraFinal.h"
#include "Scripts/Jugador.h"
#include "Scripts/Musica.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"
#include "Scripts/UI_Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

int PuertaFinal::trabas_para(EstadoJuego::Dificultad dificultad) {
    return bloqueos_por_dificultad(int(dificultad));
}

int PuertaFinal::trabas_a_desbloquear() const {
    // Without a game state the answer is -1, which trabas_completas takes as no quota. Zero is a
    // real quota and opens with no lock undone.
    return EstadoJuego::estadoJuego ? trabas_para(EstadoJuego::estadoJuego->dificultad) : -1;
}

void PuertaFinal::traba_desbloqueada() {
    // With no final door registered the report is dropped, not kept for later.
    if (puertaFinal) ++puertaFinal->trabas_desbloqueadas;
}

void PuertaFinal::awake() {
    Elemento::awake();
    puertaFinal = this;
    animator = getComponent<engine::Animator>();
    camara_final = gameObject().runtime().findObjectOfType<CamaraFinal>();
}

void PuertaFinal::start() {
    Elemento::start();
    // The opening skips what is missing.
    campos_presentes(*this, {{"animator", bool(animator)},
                             {"traba_con_electricidad", bool(traba_con_electricidad)},
                             {"candado_rojo", bool(candado_rojo)},
                             {"psicopataFinal", bool(psicopataFinal)},
                             {"puertaDeSalaAbierta", bool(puertaDeSalaAbierta)},
                             {"puertaDeSalaCerrada", bool(puertaDeSalaCerrada)}});
}

void PuertaFinal::update() {
    Elemento::update();
    // Checked each frame, so the action appears as soon as the count reaches the quota, with no
    // call from the lock.
    if (trabas_completas()) {
        asignar_accion(Accion::Agarrar, true);
    } else {
        asignar_accion(Accion::SinAccion, false);
    }
}

void PuertaFinal::accion_general() {
    Elemento::accion_general();
    // update keeps offering the action after the opening, so abierta alone stops a repeat.
    if (trabas_completas() && !abierta) abrir();
}

void PuertaFinal::abrir() {
    abierta = true; // first, so that a second use never restarts the sequence
    if (animator) animator->play("Abrir");
    for (const engine::Ref<engine::GameObject>& traba : {traba_con_electricidad, candado_rojo}) {
        // As children of the door, the remaining locks move along with it.
        if (traba) traba->transform().setParent(&transform());
    }
    ObjetosEnMano::vaciar_manos();
    if (camara_final) camara_final->Final();
    if (psicopataFinal) psicopataFinal->setActive(true);
    Sonidos::reproducir(&Sonidos::abrir_puerta_de_metal, transform().position(), 0.7f);
    Sonidos::reproducir(&Sonidos::suspenso_3, transform().position(), 0.2f);
    // The search can come back empty; the rest of the ending still runs without a player.
    if (Jugador* escapando = engine::findObjectOfType<Jugador>()) {
        escapando->movimiento_estado(false);
        Agitacion::calmar(escapando->agitacion.get());
    }
    if (UI_Canvas::ui_canvas) {
        UI_Canvas::ui_canvas->desactivar_ui();
        if (UI_Canvas::ui_canvas->punto) UI_Canvas::ui_canvas->punto->setActive(false);
    }
    desvanecer_musica();
    if (UI_DescripcionDelElemento::instance) UI_DescripcionDelElemento::instance->DesactivarDescripcion();
    // Counted from the use of the door, not from the end of its animation. The string has to match
    // the name registered in reflect.
    invoke("preparar_puerta", 5.0f);
}

// The routine runs on the music, so it dies with it.
void PuertaFinal::desvanecer_musica() {
    if (Musica* musica = Musica::musica.get()) musica->startRoutine(musica->Desvanecer());
}

void PuertaFinal::preparar_puerta() {
    if (puertaDeSalaAbierta) puertaDeSalaAbierta->setActive(false);
    if (puertaDeSalaCerrada) puertaDeSalaCerrada->setActive(true);
}

// Any count from the quota on opens: a lock counted beyond it (the hook on the door) must
// not shut the exit for good. A difficulty without a quota never opens.
bool PuertaFinal::trabas_completas() const {
    int cuota = trabas_a_desbloquear();
    // With a quota of 3, a count of 2 fails while 3 and 4 pass. A quota of -1 is rejected by the
    // first test; otherwise a count of 0 would already satisfy it.
    return cuota >= 0 && trabas_desbloqueadas >= cuota;
}

void PuertaFinal::reflect(engine::Reflector<PuertaFinal>& r) {
    r.base<Elemento>()
        .field("traba_con_electricidad", &PuertaFinal::traba_con_electricidad)
        .field("candado_rojo", &PuertaFinal::candado_rojo)
        .field("psicopataFinal", &PuertaFinal::psicopataFinal)
        .field("puertaDeSalaAbierta", &PuertaFinal::puertaDeSalaAbierta)
        .field("puertaDeSalaCerrada", &PuertaFinal::puertaDeSalaCerrada)
        .method("preparar_puerta", &PuertaFinal::preparar_puerta);
}
