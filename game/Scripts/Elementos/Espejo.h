#pragma once
// The mirror in front of the safe: the hammer shatters it, and the shards fall.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/audio/AudioSource.h"
#include "engine/fx/Outline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

class Espejo : public ElementoConHerramienta {
public:
    // Editor data.
    std::vector<engine::Ref<engine::Rigidbody>> vidrios; // the shards
    engine::Ref<engine::AudioSource> fuente_de_sonido;   // optional
    std::vector<engine::Ref<engine::Outline>> outlines;

    engine::Ref<engine::BoxCollider> box_collider; // its own, found at creation
    bool ya_esta_roto = false;

    void awake() override;
    void accion_general() override;

    static void reflect(engine::Reflector<Espejo>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override { return ya_esta_roto; }
    Accion accion_ofrecida() const override { return Accion::Romper; }
};
