#pragma once
// The mirror: the hammer shatters it, which frees the safe and the blowgun behind it.
#include "Scripts/Elementos/Elemento.h"

#include "engine/audio/AudioSource.h"
#include "engine/fx/Outline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

class Espejo : public Elemento {
public:
    std::vector<engine::Ref<engine::Rigidbody>> vidrios;
    engine::Ref<engine::AudioSource> fuente_de_sonido;   // optional
    engine::Ref<engine::BoxCollider> box_collider;       // its own, found at creation
    bool ya_esta_roto = false;
    std::vector<engine::Ref<engine::Outline>> outlines;

    void awake() override;
    void start() override {}
    void update() override;
    void accion_general() override;

    static void reflect(engine::Reflector<Espejo>& r);
};
