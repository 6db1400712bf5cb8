#pragma once
// A carryable element. Taking it puts it in the hands and takes it out of the world; every
// drop is a throw from the camera. The first landing of a throw on something that is not
// water makes a noise for the enemy and a sound; in water it floats up to the surface and
// rests there. The mask is worn instead of held, and thrown off the same way. A thrown item
// is swept along its flight, so it does not pass through a wall; one that still falls below
// the house comes back to where it was last taken or thrown from (if neither, to its place
// at the match's first step).
#include "Scripts/Elementos/Elemento.h"

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

#include <optional>

class Camara;
class Psicopata;

class Objeto : public Elemento {
public:
    enum class SonidoAlCaer { Solido = 0, Vidrio = 1 };

    static constexpr float FUERZA_DE_LANZAMIENTO = 5.0f;
    static constexpr engine::Vector3 DESFASE_DE_LA_CAMARA{0.0f, -0.3f, 0.0f};
    // Below the basement's floor (-3) and what closes it.
    static constexpr float ALTURA_BAJO_LA_CASA = -5.0f;

    // The enemy, found at creation: he hears the landings.
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::Rigidbody> rb;
    // The player camera's marker, found at creation.
    engine::Ref<Camara> camara;
    // A drop or throw is in flight: its next landing is heard.
    bool arrojado = false;
    // Editor data: a light item's landings make neither noise nor sound.
    bool liviano = false;
    SonidoAlCaer sonidoAlCaer = SonidoAlCaer::Solido;
    // Raised when the item is taken.
    engine::Event<Objeto&> agarrado;
    // Raised by a subclass when the item is used up.
    engine::Event<Objeto&> consumido;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    // Takes the item, letting go of whatever the hands held first.
    void accion_general() override;
    // Throws the item when it is the one held; the argument makes no difference.
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerStay(engine::Collider& other) override;

    // Into the hands, out of the world.
    void agarrar_objeto();
    // Out of the hands, from the camera's position plus the offset, along direccion x fuerza.
    void soltar_objeto(const engine::Vector3& desfaseDeLaCamara, const engine::Vector3& direccion,
                       float fuerza);
    void colocarse_mascara();
    void soltar_mascara();

    // Landings of this item that were heard (each one a noise for the enemy).
    int ruidos_hechos() const { return m_ruidos; }
    // Times it fell below the house and was brought back.
    int devoluciones() const { return m_devoluciones; }

    static void reflect(engine::Reflector<Objeto>& r);

private:
    // Back into the world as a thrown body with a random spin.
    void lanzar(const engine::Vector3& desfase, const engine::Vector3& direccion, float fuerza);
    // The noise of a landing, for the enemy.
    void avisar_ruido();
    void sonar_caida();
    // Rests on the water: a kinematic body without gravity, unless the item is in the hands.
    void dormir_rigidbody();

    // Back to m_ultimoLugar, still.
    void devolver();

    int m_ruidos = 0;
    int m_devoluciones = 0;
    std::optional<engine::Vector3> m_ultimoLugar;
};
