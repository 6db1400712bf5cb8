#pragma once
// A look-at. Estatico keeps its object pointed at the target every frame. Suave makes one short,
// smooth turn each time `activado` is set (on one Euler angle, or the whole rotation with a
// field-of-view punch of the camera), and stops the player's camera look until someone turns it
// back on. Other components drive it only through its enabled flag and `activado`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class FP_CameraLook;

class Mirar_A : public engine::Behaviour {
public:
    enum class Tipo { Estatico = 0, Suave = 1 };
    // The rotation a smooth turn changes: one Euler angle, or all of it with the punch.
    enum class Eje { X = 0, Y = 1, Z = 2, Todos = 3 };

    // Found on the first frame: the scene's camera look, which a smooth turn disables.
    engine::Ref<FP_CameraLook> look;
    // Editor data.
    Tipo tipo = Tipo::Estatico;
    Eje eje = Eje::Todos;
    engine::Ref<engine::Transform> objetivo;
    float suavidad = 5.0f;        // unused
    engine::Vector3 offset{0.0f}; // unused
    // Found on the first frame: the first camera of the scene, whose field of view the punch changes.
    engine::Ref<engine::Camera> camara;
    // A request for one smooth turn, cleared by the turn itself.
    bool activado = false;

    void start() override;
    void update() override;

    static void reflect(engine::Reflector<Mirar_A>& r);

private:
    // Each turn resumes after every fixed step and ends without a final snap.
    engine::Routine FloatLerp(float rotacionFinal, float tiempoLerp);
    engine::Routine Lerp(engine::Quaternion rotacionFinal, float tiempoLerp);
    engine::Routine CambiarField(float valor, float tiempoLerp, bool activarSecundaria);
    void girar();
};
