#pragma once
// A crawl-through passage: within reach, the use moves the player to its far end with the
// camera's crawl animation. While the killer chases, the crossing makes a forced noise at the
// end the player went in by. The electricity mark is cleared by the power cutter and read by
// nothing; the electrocution is only bound by scene data.
#include "Scripts/Elementos/Elemento.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class Jugador;
class Psicopata;

class Pasadiso : public Elemento {
public:
    static constexpr float DISTANCIA_ACCION = 2.0f;
    static constexpr float SUAVIDAD = 3.0f;
    static constexpr float DURACION_ANIMACION = 1.5f;

    // The scene's player and killer, found at creation.
    engine::Ref<Jugador> jugador;
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::GameObject> camara;
    engine::Ref<engine::Transform> punto_1;
    engine::Ref<engine::Transform> punto_2;
    engine::Ref<engine::Animator> animator_camara; // on camara, found at creation
    bool con_electricidad = false;
    engine::Ref<engine::AudioSource> audioSource; // on the player camera, found on the first frame

    void awake() override;
    void update() override;
    void accion_general() override;

    void desactivar();
    void electrocutar();

    static void reflect(engine::Reflector<Pasadiso>& r);
};
