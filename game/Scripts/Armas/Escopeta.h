#pragma once
// The shotgun behind the painting: one shell, loaded from the start. A shot is an instant
// ray from the camera that passes through walls; it knocks the killer out (a head shot
// drops a mask), pins the hit bone back, breaks the final door's hook and the surveillance
// camera, and kills the Halloween spider.
#include "Scripts/Armas/Arma.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"

class Cuadro;
class Jugador;

class Escopeta : public Arma {
public:
    static constexpr float ALCANCE = 100.0f;
    static constexpr float FUERZA_DEL_TIRO = 1.0f;

    // Editor data.
    engine::Ref<Cuadro> cuadro;
    engine::Ref<engine::ParticleSystem> fogonazo; // the muzzle's burst on the in-hand model
    // Found at creation, with the camera's marker the base finds: the shot leaves from it.
    engine::Ref<Jugador> jugador;
    engine::Ref<engine::AudioSource> audioSource; // on the camera's object
    bool encontrada = false;                      // taken at least once

    void awake() override;
    void start() override;
    // Takes the shotgun once the painting is broken: it fills both the object and the weapon slot.
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    // An empty shotgun does nothing at all.
    void disparar() override;
    void asignar_cartucho() { cargada = true; }

    static void reflect(engine::Reflector<Escopeta>& r);

private:
    void impactar(const engine::RaycastHit& hit, const engine::Vector3& origen,
                  const engine::Vector3& direccion);
};
