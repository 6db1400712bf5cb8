#pragma once
// Small worlds for the enemy's tests, built in code on the game's data: a floor on the
// enemy's walkable layer (the navigation mesh is baked from it on first use), walls, markers,
// the player's capsule with its Jugador, and the enemy with his agent, states, eyes and sight
// cone. The clock is manual: every frame is one fixed step of scaled time.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/EstadoAlerta.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/EstadoPersecucion.h"
#include "Scripts/Hueso.h"
#include "Scripts/Jugador.h"
#include "Scripts/Mirar_A.h"
#include "Scripts/Psicopata.h"
#include "Scripts/PuntoCiego.h"
#include "Scripts/Sonidos.h"
#include "Scripts/VistaPsicopata.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/FileWriter.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"

#include <filesystem>
#include <string>
#include <vector>

namespace enemytest {

using namespace engine;

constexpr float kStep = testsupport::kFixedStep;

struct Enemy {
    GameObject& object;
    Psicopata& psicopata;
    NavMeshAgent& agent;
    EstadoPatrulla& patrulla;
    EstadoAlerta& alerta;
    EstadoPersecucion& persecucion;
    VistaPsicopata& vista;
    MeshCollider& cone;
    CapsuleCollider& capsule;

    Vector3 position() const { return object.transform().position(); }
};

struct World : testsupport::TestRuntime {
    World() : TestRuntime("enemy") {
        Log::setEcho(false);
        game::registerTypes();
        Random::seed(7);
        estado = &runtime.createObject("EstadoJuego").addComponent<EstadoJuego>();
        estado->escenaCargadaDesdeElMenu = true; // keeps the options below
        NavMeshSettings settings;
        settings.walkableLayers = {"PisoAgente"};
        settings.agentRadius = 0.3f;
        settings.agentHeight = 1.9f;
        settings.cellSize = 0.1f;
        runtime.system<NavigationSystem>().setSettings(settings);
    }
    ~World() { Time::setTimeScale(1.0f); }
    void seconds(float s) { steps(int(s / kStep + 0.5f)); }

    // A static box centred at position, on layer.
    BoxCollider& box(const std::string& name, const std::string& layer, const Vector3& position,
                     const Vector3& size) {
        GameObject& object = runtime.createObject(name);
        object.setLayer(runtime.settings().nameToLayer(layer));
        object.setStatic(true);
        object.transform().setPosition(position);
        auto& collider = object.addComponent<BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    // A 40 m floor whose top is at height 0, on the enemy's walkable layer.
    void floor() { box("Piso", "PisoAgente", {0, -0.5f, 0}, {40, 1, 40}); }
    BoxCollider& wall(const Vector3& position, const Vector3& size) {
        return box("Muro", "Estatico", position, size);
    }

    Transform& marker(const std::string& name, const Vector3& position) {
        GameObject& object = runtime.createObject(name);
        object.transform().setPosition(position);
        return object.transform();
    }

    // The player's capsule standing with its feet at feet.
    Jugador& player(const Vector3& feet) {
        GameObject& body = runtime.createObject("Jugador");
        body.setActive(false);
        body.setTag("Jugador");
        body.setLayer(runtime.settings().nameToLayer("Jugador"));
        body.transform().setPosition(feet + Vector3(0, 0.99f, 0));
        auto& capsule = body.addComponent<CharacterController>();
        capsule.setHeight(1.8f);
        capsule.setRadius(0.4f);
        auto& jugador = body.addComponent<Jugador>();
        body.setActive(true);
        return jugador;
    }

    // The enemy standing at feet, facing +z, with the hard set of values and the waypoints.
    Enemy enemy(const Vector3& feet, std::vector<Transform*> waypoints = {}) {
        GameObject& object = runtime.createObject("Psicopata");
        object.setActive(false);
        object.transform().setPosition(feet);
        auto& agent = object.addComponent<NavMeshAgent>();
        agent.stoppingDistance = 0.5f;
        agent.radius = 0.3f;
        agent.height = 1.9f;
        agent.acceleration = 50.0f;
        object.addComponent<BoxCollider>().setSize({0.5f, 1.9f, 0.4f});
        object.addComponent<Rigidbody>().setKinematic(true);
        object.addComponent<Mirar_A>().setEnabled(false); // no target: the request stays visible
        auto& psicopata = object.addComponent<Psicopata>();
        psicopata.velocidadPatrullaD = 2.0f;
        psicopata.velocidadPersecucionD = 4.0f;
        psicopata.velocidadAlertaD = 0.5f;
        psicopata.tiempoDormirD = 25.0f;
        auto& patrulla = object.addComponent<EstadoPatrulla>();
        auto& alerta = object.addComponent<EstadoAlerta>();
        auto& persecucion = object.addComponent<EstadoPersecucion>();
        for (auto* state : std::initializer_list<Behaviour*>{&patrulla, &alerta, &persecucion})
            state->setEnabled(false);
        for (Transform* w : waypoints)
            patrulla.puntos_de_camino.emplace_back(w);

        GameObject& eyes = runtime.createObject("Ojos");
        eyes.transform().setParent(&object.transform(), false);
        eyes.transform().setLocalPosition({0, 1.7f, 0.15f});
        psicopata.ojos = &eyes.transform();

        GameObject& sight = runtime.createObject("VistaPsicopata");
        sight.setLayer(runtime.settings().nameToLayer("VistaPsicopata"));
        sight.transform().setParent(&object.transform(), false);
        sight.transform().setLocalPosition({0, 1.6f, 0});
        auto& cone = sight.addComponent<MeshCollider>();
        cone.setConvex(true);
        cone.setTrigger(true);
        cone.setMesh(runtime.resources().load<Mesh>("Meshes/ConoVision"));
        auto& capsule = sight.addComponent<CapsuleCollider>();
        capsule.setTrigger(true);
        capsule.setRadius(3.0f);
        capsule.setHeight(8.0f);
        capsule.setDirection(2);
        capsule.setEnabled(false);
        auto& vista = sight.addComponent<VistaPsicopata>();
        object.setActive(true);
        return {object, psicopata, agent, patrulla, alerta, persecucion, vista, cone, capsule};
    }
    // The usual ground: a floor, waypoints "A" and "B" at x = +reach and -reach, the enemy at the origin.
    Enemy patrolBetween(float reach) {
        floor();
        Transform& a = marker("A", {reach, 0, 0});
        Transform& b = marker("B", {-reach, 0, 0});
        return enemy({0, 0, 0}, {&a, &b});
    }

    // His trigger volume, the one that touches doors: a box before him.
    BoxCollider& doorVolume(Enemy& e) {
        auto& volume = e.object.addComponent<BoxCollider>();
        volume.setCenter({0, 1.0f, 0.4f});
        volume.setSize({0.8f, 1.8f, 0.8f});
        volume.setTrigger(true);
        return volume;
    }
    // His body's animator, "Estado" and playback speed as the house has them.
    Animator& animator(Enemy& e) {
        auto& a = e.object.addComponent<Animator>();
        a.setRuntimeAnimatorController(runtime.resources().load<AnimatorController>("Animators/Psicopata"));
        e.psicopata.animator = &a;
        return a;
    }
    // The sound bank, with silent door clips of these lengths in seconds (try, rattle, pound, kick).
    Sonidos& sounds(float intento, float sacudir, float golpear, float patear = 0.5f) {
        auto clip = [](float seconds) { return AudioClip::create(int(seconds * 1000), 1, 1000); };
        auto& bank = runtime.createObject("Sonidos").addComponent<Sonidos>();
        bank.psico_abrir_primer_intento = clip(intento);
        bank.psico_intentando_abrir_puerta = clip(sacudir);
        bank.psico_golpeando_puerta = clip(golpear);
        bank.psico_patea_puerta = clip(patear);
        return bank;
    }
    // A closed door, 1 m wide, standing across the x axis at position.
    Puerta& door(const std::string& name, const Vector3& position) {
        GameObject& object = runtime.createObject(name);
        object.setActive(false);
        object.setTag("Puerta");
        object.setLayer(runtime.settings().nameToLayer("ElementoConColision"));
        object.transform().setPosition(position);
        auto& collider = object.addComponent<BoxCollider>();
        collider.setCenter({0, 1.05f, 0});
        collider.setSize({1.0f, 2.1f, 0.05f});
        auto& puerta = object.addComponent<Puerta>();
        object.setActive(true);
        return puerta;
    }

    // A ragdoll of two bones under the enemy: the hips (grabbable, carrying the body's renderer,
    // the first of his three) and the head above them, tied by a character joint.
    struct Ragdoll {
        Hueso& caderas;
        Hueso& cabeza;
        std::vector<MeshRenderer*> renderers;
    };
    Ragdoll ragdoll(Enemy& e) {
        auto bone = [&](const std::string& name, Transform& parent, const Vector3& local) -> GameObject& {
            GameObject& o = runtime.createObject(name);
            o.setActive(false);
            o.setTag("Hueso");
            o.setLayer(runtime.settings().nameToLayer("Hueso"));
            o.transform().setParent(&parent, false);
            o.transform().setLocalPosition(local);
            o.addComponent<Rigidbody>().setKinematic(true);
            return o;
        };
        GameObject& hips = bone("Caderas", e.object.transform(), {0, 1.0f, 0});
        hips.addComponent<BoxCollider>().setSize({0.36f, 0.5f, 0.22f});
        GameObject& head = bone("Cabeza", hips.transform(), {0, 0.7f, 0});
        head.addComponent<SphereCollider>().setRadius(0.14f);
        head.addComponent<CharacterJoint>().setConnectedBody(hips.getComponent<Rigidbody>());
        auto& caderas = hips.addComponent<Hueso>();
        auto& cabeza = head.addComponent<Hueso>();
        cabeza.tipo = Hueso::Tipo::No_Agarrable;
        cabeza.es_la_cabeza = true;
        std::vector<MeshRenderer*> renderers;
        for (GameObject* o : {&hips, &head, &head})
            renderers.push_back(&o->addComponent<MeshRenderer>());
        e.psicopata.mesh_psicopata = renderers[0];
        e.psicopata.mesh_cuchillo = renderers[1];
        e.psicopata.mesh_gancho = renderers[2];
        hips.setActive(true);
        head.setActive(true);
        e.psicopata.huesos = {&caderas, &cabeza};
        return {caderas, cabeza, renderers};
    }

    // A blind spot: a trigger box the player can stand in.
    PuntoCiego& blindSpot(const Vector3& position, const Vector3& size) {
        GameObject& object = runtime.createObject("PuntoCiego");
        object.setLayer(runtime.settings().nameToLayer("Ignore Raycast"));
        object.transform().setPosition(position);
        auto& zone = object.addComponent<BoxCollider>();
        zone.setSize(size);
        zone.setTrigger(true);
        return object.addComponent<PuntoCiego>();
    }

    EstadoJuego* estado = nullptr;
};

} // namespace enemytest
