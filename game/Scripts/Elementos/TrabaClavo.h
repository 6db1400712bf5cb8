#pragma once
// One of the two nails of the wooden plank, pulled with the nippers.
#include "Scripts/Elementos/ElementoConHerramienta.h"
#include "Scripts/Elementos/TrabaMadera.h"

#include "engine/fx/Outline.h"
#include "engine/physics/Rigidbody.h"

class TrabaClavo : public ElementoConHerramienta {
public:
    engine::Ref<TrabaMadera> trabaMadera; // the scene's plank, found at creation
    engine::Ref<engine::Rigidbody> rb;    // its own, found at creation
    bool caido = false;                   // pulled
    engine::Ref<engine::Outline> outline;

    void awake() override;
    void start() override;
    void accion_general() override;

    static void reflect(engine::Reflector<TrabaClavo>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override { return caido; }
};
