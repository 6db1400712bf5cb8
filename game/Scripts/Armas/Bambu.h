#pragma once
// The blowgun. The one in the world is taken once the mirror hiding it is broken; taking it
// puts the one on the in-hand model in the weapon slot. That one holds the loaded dart and
// fires it along its forward direction.
#include "Scripts/Armas/Arma.h"

#include "engine/fx/Outline.h"

#include <vector>

class Dardo;
class Espejo;

class Bambu : public Arma {
public:
    engine::Ref<Dardo> dardo;
    float fuerza = 20.0f; // the dart's launch speed
    engine::Ref<Espejo> espejo;
    float tiempoActualEnElUltimoDisparo = 0.0f;
    // Switched on while the blowgun is held.
    std::vector<engine::Ref<engine::Outline>> outlines;

    // Takeable exactly once the mirror is broken; no proximity outline.
    void update() override;
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    // An empty blowgun fires nothing.
    void disparar() override;
    // Keeps the dart as a child, in its place, until it is fired.
    void asignar_dardo(Dardo& nuevo);

    static void reflect(engine::Reflector<Bambu>& r);

private:
    bool espejo_roto() const;
    void encender_outlines(bool encendidos);
};
