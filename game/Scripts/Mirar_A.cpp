/*
 * Points an object at its target, either on every frame or in one timed turn per request. For the
 * timed turn, update hands the request to girar, which works out the rotation once, starts the
 * routines that carry it out and clears the request. The routines measure their progress from
 * their own start time, so a target that moves during the turn is not followed.
 */
#include "Scripts/Mirar_A.h"

#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

namespace {
constexpr float kTiempoGiro = 0.25f;

// Progress from 0 to 1: 0.1 s into a 0.25 s turn gives 0.4. The clamp prevents an overshoot.
float fraccion(float tiempoInicial, float tiempoLerp) {
    return math::clamp01((engine::Time::time() - tiempoInicial) / tiempoLerp);
}
} // namespace

void Mirar_A::start() {
    look = engine::findObjectOfType<FP_CameraLook>();
    camara = engine::findObjectOfType<engine::Camera>();
}

void Mirar_A::update() {
    // Without a target a request stays pending until one is set.
    if (!objetivo) return;
    if (tipo == Tipo::Estatico) {
        transform().lookAt(objetivo->position(), math::kUp);
    } else if (activado) {
        girar();
    }
}

void Mirar_A::girar() {
    Quaternion q = math::lookRotation(objetivo->position() - transform().position(), math::kUp);
    switch (eje) {
    case Eje::X:
    case Eje::Y:
    case Eje::Z:
        // The enumerators X, Y and Z are 0, 1 and 2, so eje doubles as the index of the angle.
        startRoutine(FloatLerp(math::eulerAngles(q)[int(eje)], kTiempoGiro));
        break;
    case Eje::Todos:
        startRoutine(Lerp(q, kTiempoGiro));
        startRoutine(CambiarField(20.0f, 0.35f, true));
        break;
    }
    if (look) look->setEnabled(false);
    // Cleared at once, otherwise every later frame would start another set of routines.
    activado = false;
}

engine::Routine Mirar_A::FloatLerp(float rotacionFinal, float tiempoLerp) {
    float tiempoInicial = engine::Time::time();
    float tiempoFinal = tiempoInicial + tiempoLerp;
    while (engine::Time::time() < tiempoFinal) {
        float k = fraccion(tiempoInicial, tiempoLerp);
        Vector3 e = transform().eulerAngles();
        Vector3 e2 = e;
        e2[int(eje)] = rotacionFinal;
        // The Euler angles as a vector, not the shortest way round: kept as the turn reads.
        transform().setEulerAngles(math::slerp(e, e2, k));
        co_await engine::waitForFixedUpdate();
    }
}

engine::Routine Mirar_A::Lerp(Quaternion rotacionFinal, float tiempoLerp) {
    float tiempoInicial = engine::Time::time();
    float tiempoFinal = tiempoInicial + tiempoLerp;
    while (engine::Time::time() < tiempoFinal) {
        float k = fraccion(tiempoInicial, tiempoLerp);
        // Starts from the current rotation, not the initial one, so the steps compound: at 0.125 s
        // k is 0.5 and half of the turn still left is made.
        transform().setRotation(math::slerp(transform().rotation(), rotacionFinal, k));
        co_await engine::waitForFixedUpdate();
    }
}

engine::Routine Mirar_A::CambiarField(float valor, float tiempoLerp, bool activarSecundaria) {
    if (!camara) co_return;
    float tiempoInicial = engine::Time::time();
    float tiempoFinal = tiempoInicial + tiempoLerp;
    float fieldInicial = camara->fieldOfView;
    // The camera is tested again after each wait, since it can be destroyed while the routine is
    // suspended.
    while (camara && engine::Time::time() < tiempoFinal) {
        // Linear from the starting view: from 60 toward 20, half the time gives 40.
        camara->fieldOfView = fieldInicial + (valor - fieldInicial) * fraccion(tiempoInicial, tiempoLerp);
        co_await engine::waitForFixedUpdate();
    }
    if (!camara) co_return;
    // Sets the exact end value, which the loop can stop just short of.
    camara->fieldOfView = valor;
    // The punch widens to 60 whatever the view started from.
    if (activarSecundaria) startRoutine(CambiarField(60.0f, 1.0f, false));
}

void Mirar_A::reflect(engine::Reflector<Mirar_A>& r) {
    r.field("tipo", &Mirar_A::tipo)
        .field("eje", &Mirar_A::eje)
        .field("objetivo", &Mirar_A::objetivo)
        .field("suavidad", &Mirar_A::suavidad)
        .field("offset", &Mirar_A::offset)
        .field("activado", &Mirar_A::activado);
}
