#pragma once
// The hall watched by the surveillance camera: while the camera is whole, every entry of the
// player is a noise at the player, and the camera beeps unless it beeped for an entry less
// than 0.5 s before.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class CamaraDeVigilancia;
class Psicopata;

class ZonaPeligrosa : public engine::Behaviour {
public:
    static constexpr float PAUSA_BEEP = 0.5f;

    // Found on the first frame.
    engine::Ref<Psicopata> psicopata;
    engine::Ref<CamaraDeVigilancia> camara;
    float ultimaReproduccion = 0.0f; // game time of the last entry

    void start() override;
    void onTriggerEnter(engine::Collider& otro) override;

    static void reflect(engine::Reflector<ZonaPeligrosa>& r);
};
