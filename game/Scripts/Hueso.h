#pragma once
// A bone of the killer's body, tagged "Hueso". While he lies knocked out, a grabbable bone
// offers the grab: the player drags the body by it. A shotgun hit on the head of a masked
// skin knocks the mask off, once; a dart hit knocks him out and pushes the bone.
#include "Scripts/Elementos/Elemento.h"

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <memory>

class Psicopata;

class Hueso : public Elemento {
public:
    enum class Tipo : std::int32_t { Agarrable = 0, No_Agarrable = 1 };

    // Editor data.
    Tipo tipo = Tipo::Agarrable;
    bool es_la_cabeza = false;
    bool mascada_soltada = false;                          // the mask came off this head
    engine::Ref<engine::Transform> mascaraDelCuerpo;       // the worn mask: where the loose one starts
    std::shared_ptr<engine::Prefab> mascaraElementoPrefab; // the loose mask, with a rigid body
    // Found at creation.
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> cl; // unused
    // The local rotation angles of the first frame, put back when he wakes.
    engine::Vector3 rotacion{0.0f};

    void awake() override;
    void start() override;
    // Offers the grab exactly while he is knocked out and the bone is grabbable; otherwise
    // lets go of it, so the grip ends when he wakes.
    void update() override;
    // Grabs the bone, dropping whatever the hands held first.
    void accion_general() override;
    // Lets go when this bone is the one in the hands.
    void accion_secundaria(bool expulsarHaciaAdelante) override;

    // Physical (dynamic with gravity) or animated (kinematic, its rotation back).
    void ragdoll(bool estado);
    // A dart hit: knocked out, the bone pushed along direccion.
    void aplicar_fuerza(const engine::Vector3& direccion);
    // A shotgun hit: the head of a masked skin loses its mask, once.
    void soltar_mascara(const engine::Vector3& origen, const engine::Vector3& direccion);

    static void reflect(engine::Reflector<Hueso>& r);

private:
    void agarrarse();
    void soltarse();
    void ofrecer(Accion nueva, bool cambiar_layer);

    bool m_sin_skin_avisado = false;
};
