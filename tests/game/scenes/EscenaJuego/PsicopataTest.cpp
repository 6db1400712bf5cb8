// The killer in the real house: each of his states as the game reaches it; knocked out through
// the weapons' entry, dragged by a bone, awake at the farthest waypoint and walking again;
// knocked out by a dart from the blowgun; a door locked in his way kicked in; his body, one
// skinned mesh that bends with his ragdoll.
#include "tests/support/HouseWorld.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "GameTrace.h"
#include "Scripts/Armas/Bambu.h"
#include "Scripts/Armas/Dardo.h"
#include "Scripts/AvisoPsicopataDespierte.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/EstadoAlerta.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/EstadoPersecucion.h"
#include "Scripts/Hueso.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/PsicopataOutline.h"
#include "Scripts/PsicopataSkin.h"
#include "Scripts/Vista.h"
#include "Utility/DragRigidbody.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace housetest;

namespace {

// Drives the killer through his own entry points and checks what the game then says of him. The
// helpers place him, the noises and the locked door on the navigation mesh, and fetch his bones by
// name. The tests warp him, switch his states or hit a bone, run some frames, and read the result
// from his fields, the wallet and the game's trace. Waits are counted from a stored time, usually
// the moment of the hit, so the knock-out's length can be checked to a fraction of a second. Every
// test case loads a house of its own, so no flag or broken door carries over.
Hueso& bone(Runtime& runtime, const std::string& name) {
    GameObject* object = runtime.find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getComponent<Hueso>();
}

// Moves a computed point to the walkable mesh, at most 2 units away, before it serves as a place
// to warp to or as the source of a noise.
Vector3 onMesh(const Vector3& p) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::samplePosition(p, hit, 2.0f, NavMesh::AllAreas)) << p.x << " " << p.z;
    return hit.position;
}

// The patrol waypoint farthest from p, on a tie the earlier one.
Vector3 farthest(const Psicopata& psicopata, const Vector3& p) {
    // Starting from the first waypoint means the patrol needs at least one. Distances include
    // height, so a waypoint on another floor gains from the difference.
    Vector3 best = psicopata.EstadoPatrulla->puntos_de_camino[0]->position();
    for (const Ref<Transform>& w : psicopata.EstadoPatrulla->puntos_de_camino) {
        if (glm::distance(w->position(), p) > glm::distance(best, p)) best = w->position();
    }
    return best;
}

// A noise is given as a transform and not as a point, so an object is created to carry it and is
// left in the scene.
void noiseAt(Psicopata& psicopata, Runtime& runtime, const Vector3& p) {
    GameObject& ruido = runtime.createObject("Ruido");
    ruido.transform().setPosition(p);
    psicopata.nuevo_ruido(ruido.transform(), true);
}

// The door from the kitchen to the dining room, locked, with him 2 m before it sent to a
// forced noise 2.5 m beyond it.
Puerta& lockedInHisWay(House& casa, Psicopata& psicopata) {
    Puerta& puerta = *casa.runtime.find("PuertaCocinaComedor")->getComponent<Puerta>();
    puerta.bloquear();
    // Half a unit along the door's own x axis from its origin. Both distances below are measured
    // from here along the door's forward: he starts on the negative side and the noise lies on the
    // positive one.
    const Vector3 centro = puerta.transform().transformPoint({0.5f, 0, 0});
    const Vector3 normal = puerta.transform().forward();
    psicopata.nav_mesh_agent->warp(onMesh(centro - normal * 2.0f));
    // He has to be settled at his new place before the noise sends him off, or the path could
    // start from the old one.
    casa.frames(2);
    noiseAt(psicopata, casa.runtime, onMesh(centro + normal * 2.5f));
    return puerta;
}

} // namespace

TEST(EscenaJuegoPsicopata, EachStateIsTheOneHisFlagsAndComponentsMean) {
    using Estado = Psicopata::Estado;
    auto despertar = [](House& casa, Psicopata&) {
        casa.runtime.find("PuertaHabitacionCerrada")->getComponent<Puerta>()->accion_general();
        casa.frames(2);
    };
    // Works on a freshly loaded house too: the forced noise takes him from rest straight to the
    // chase, with no door to wake him first.
    auto perseguir = [](House& casa, Psicopata& p) {
        noiseAt(p, casa.runtime, onMesh(casa.runtime.find("PuertaCocina")->transform().position()));
        casa.frames(2);
    };
    // One row: how to bring him to a state, the state expected, and the word that both its name
    // and the trace must give for it.
    struct Case {
        const char* name;
        std::function<void(House&, Psicopata&)> drive;
        Estado estado;
        const char* traza;
    } cases[] = {
        {"after the load", [](House&, Psicopata&) {}, Estado::EnReposo, "resting"},
        {"woken by the flagged door", despertar, Estado::Patrullando, "patrolling"},
        {"standing at a waypoint",
         [&](House& casa, Psicopata& p) {
             // He is at rest after the load, so he is woken first; the alert state is then
             // switched on directly instead of waiting for him to reach a waypoint.
             despertar(casa, p);
             p.activar_estado(*p.EstadoAlerta);
             casa.frames(1);
         },
         Estado::Alerta, "alert"},
        {"after a noise", perseguir, Estado::Persiguiendo, "chasing"},
        {"before a door locked in his way",
         [](House& casa, Psicopata& p) {
             lockedInHisWay(casa, p);
             // Time for him to cover the 2 m to the door and start on it, but short of breaking
             // it.
             casa.until(casa.now(), 1.5);
         },
         Estado::EnUnaPuerta, "at a door"},
        {"facing the player up close",
         [](House& casa, Psicopata& p) {
             EstadoJuego::estadoJuego->modoFantasma = false;
             Transform& cuerpo = casa.jugador->transform();
             p.nav_mesh_agent->warp(onMesh(cuerpo.position() + cuerpo.forward() * 0.6f));
             // Half a turn from the player's yaw makes the two face each other: with the player at
             // 30 degrees he stands at 210.
             p.transform().setEulerAngles({0, cuerpo.eulerAngles().y + 180, 0});
             casa.until(casa.now(), 0.5);
         },
         Estado::Atacando, "attacking"},
        {"hit in a chase",
         [&](House& casa, Psicopata& p) {
             perseguir(casa, p);
             // No frame runs between the hit and the checks, so the knock-out has to take effect
             // within the call itself.
             bone(casa.runtime, "Torso").aplicar_fuerza({0, 0, 1});
         },
         Estado::Desmayado, "knocked out"},
    };
    for (const Case& c : cases) {
        // A new house for each row, since the rows leave doors open or locked, flags changed and
        // the killer moved.
        House casa;
        Psicopata& psicopata = *casa.runtime.findObjectOfType<Psicopata>();
        c.drive(casa, psicopata);
        EXPECT_EQ(psicopata.estado(), c.estado) << c.name;
        EXPECT_EQ(Psicopata::nombre(c.estado), c.traza) << c.name;
        EXPECT_EQ(game::traceState(casa.runtime)["psicopata"]["state"], c.traza) << c.name;
    }
}

TEST(EscenaJuegoPsicopata, KnockedOutHeIsDraggedByABoneAndWakesAtTheFarthestWaypointToWalkAgain) {
    House casa;
    casa.openEyes();
    Psicopata& psicopata = *casa.runtime.findObjectOfType<Psicopata>();
    ASSERT_EQ(psicopata.huesos.size(), 3u) << "every bone, found at creation";
    EXPECT_EQ(psicopata.skin->tipo, PsicopataSkin::Tipo::GrellPrimeConMascara) << "dressed by the set-up";
    // Set before the hit. The warning's text and the time of waking below both depend on this
    // value.
    psicopata.tiempoDormir = 12.0f;
    // He stands a metre before the player, patrolling.
    Transform& cuerpo = casa.jugador->transform();
    Transform& camara = casa.runtime.findObjectOfType<Camara>()->transform();
    psicopata.nav_mesh_agent->warp(onMesh(cuerpo.position() + cuerpo.forward() * 1.0f));
    // Switches on the patrol directly, as he would otherwise still be resting after the load.
    psicopata.activar_estado(*psicopata.EstadoPatrulla);
    casa.frames(2);

    // The dart's entry, then the warning the weapons show.
    Hueso& torso = bone(casa.runtime, "Torso");
    torso.aplicar_fuerza(camara.forward());
    casa.runtime.findObjectOfType<AvisoPsicopataDespierte>()->Activar();
    // The zero for the waits below. No frame has run since the blow, so it is the exact time of
    // the hit.
    const double golpe = casa.now();
    EXPECT_EQ(game::traceState(casa.runtime)["psicopata"]["state"], "knocked out");
    Text& aviso = *casa.runtime.find("TextoAviso")->getComponent<Text>();
    EXPECT_TRUE(aviso.gameObject().activeInHierarchy());
    // The spaces keep the number whole: 12 inside 120 would not match.
    EXPECT_NE(aviso.text.find(" 12 "), std::string::npos) << aviso.text;
    casa.until(golpe, 1.5);
    Hueso& caderas = bone(casa.runtime, "Caderas");
    // His hips are 1.0 up in his standing pose, so they pass below the player's origin only if the
    // ragdoll has really dropped.
    EXPECT_LT(caderas.transform().position().y, cuerpo.position().y) << "he fell";

    // Grabbed with "e" from beside him while the view is on his hips, then dragged as the player turns.
    const Vector3 h = caderas.transform().position();
    // Dropping the height gives a direction along the floor. With the hips at x = 3 and the player
    // at x = 0 it is +x, and the player is moved to x = 2.2, 0.8 short of the hips, at his own
    // height.
    const Vector3 lado = math::normalized((h - cuerpo.position()) * Vector3(1, 0, 1));
    cuerpo.setPosition(Vector3(h.x, cuerpo.position().y, h.z) - lado * 0.8f);
    // The test turns the camera by hand from here on; the look controller must not turn it back.
    casa.jugador->controlador_camara->setEnabled(false);
    Objeto& martillo = *casa.runtime.find("Martillo2")->getComponent<Objeto>();
    martillo.accion_general(); // in the hands: the grab throws it first
    ASSERT_EQ(Cartera::cartera->objeto_en_mano.get(), &martillo);
    camara.lookAt(caderas.transform().position(), math::kUp);
    casa.frames(2);
    // Events carry the unscaled clock's time. Press and release are one frame apart, and the three
    // frames run below take in both.
    const double ahora = casa.runtime.clock().unscaledTime;
    casa.input->add(InputEvent::press(ahora, "e"));
    casa.input->add(InputEvent::release(ahora + kFrame, "e"));
    casa.frames(3);
    // A miss here mostly means that something else was in view, so the message names it and gives
    // the distance to the hips.
    ASSERT_EQ(Cartera::cartera->hueso_en_mano.get(), &caderas)
        << (Vista::vista->elemento_en_vista ? Vista::vista->elemento_en_vista->gameObject().name()
                                            : "nothing")
        << " in view, " << glm::distance(camara.position(), caderas.transform().position()) << " m";
    EXPECT_EQ(Cartera::cartera->objeto_en_mano.get(), nullptr);
    EXPECT_TRUE(martillo.gameObject().activeSelf()) << "thrown back into the house";
    // The view follows the body while it settles, until the spring takes it.
    DragRigidbody& drag = *psicopata.drag_rigidbody;
    // Stops as soon as the spring holds him, and gives up after ten frames so that a failed grab
    // ends in the assertion below.
    for (int i = 0; i < 10 && !drag.esta_arrastrando; ++i) {
        camara.lookAt(caderas.transform().position(), math::kUp);
        casa.frames(1);
    }
    ASSERT_TRUE(drag.esta_arrastrando);
    // Both places are read before the view turns, so the distances below measure the drag alone
    // and not the fall.
    const Vector3 antes = caderas.transform().position();
    const Vector3 cuerpoAntes = psicopata.mesh_psicopata->bounds().center;
    // Turns the view 70 degrees to the side and tilts it 20 down, which swings the point he is
    // dragged towards away from where he lies.
    camara.setRotation(math::euler({20, camara.eulerAngles().y + 70, 0}));
    casa.until(casa.now(), 1.0);
    // One metre ahead of the view. The hips need not reach it in a second, only end nearer to it
    // than they were.
    const Vector3 ancla = camara.position() + camara.forward();
    EXPECT_GT(glm::distance(caderas.transform().position(), antes), 0.3f) << "the spring pulled him";
    EXPECT_LT(glm::distance(caderas.transform().position(), ancla), glm::distance(antes, ancla));
    const Bounds arrastrado = psicopata.mesh_psicopata->bounds();
    EXPECT_TRUE(glm::all(glm::lessThanEqual(arrastrado.min(), caderas.transform().position())) &&
                glm::all(glm::lessThanEqual(caderas.transform().position(), arrastrado.max())))
        << "his body's bounds hold his hips where they were dragged";
    EXPECT_GT(glm::distance(arrastrado.center, cuerpoAntes), 0.2f) << "and went with them";

    // Awake: the grip ends, he stands at the waypoint farthest from the player and walks on.
    const Vector3 esperado = farthest(psicopata, cuerpo.position());
    // Waits 0.04 s beyond the 12 s set above, so a knock-out that lasts noticeably longer fails.
    casa.until(golpe, 12.04);
    EXPECT_FALSE(psicopata.desmayado);
    casa.frames(1);
    EXPECT_EQ(Cartera::cartera->hueso_en_mano.get(), nullptr);
    EXPECT_FALSE(drag.arrastrar);
    // Compared on the floor plane only, so the height of the waypoint's marker above the floor
    // does not matter.
    EXPECT_LT(glm::distance(psicopata.transform().position() * Vector3(1, 0, 1), esperado * Vector3(1, 0, 1)),
              0.5f);
    // Kinematic again, the bone follows his pose; left to physics it would drop away from him as
    // he walks.
    EXPECT_TRUE(caderas.rb->isKinematic());
    casa.frames(2);
    EXPECT_LT(glm::distance(caderas.transform().localPosition(), Vector3(0, 1.0f, 0)), 1e-3f)
        << "in his pose again";
    const Vector3 despierto = psicopata.transform().position();
    casa.until(casa.now(), 10.0);
    EXPECT_GT(glm::distance(psicopata.transform().position(), despierto), 1.0f) << "he walks again";
}

// His body is one skinned mesh on his ragdoll's bones, the renderer his skin dresses and his
// X-ray outlines; the mask, eyes, apron, knife and hook stay renderers of their own. Knocked out
// and dragged, the mesh bends with the bones and its bounds go with them.
TEST(EscenaJuegoPsicopata, HisBodyIsOneSkinnedMeshThatBendsWithHisRagdoll) {
    House casa;
    Psicopata& psicopata = *casa.runtime.findObjectOfType<Psicopata>();
    // The field holds a plain renderer, so the cast is what proves the body is skinned. The rest
    // of the test reads through this pointer, hence the fatal check.
    auto* cuerpo = dynamic_cast<SkinnedMeshRenderer*>(psicopata.mesh_psicopata.get());
    ASSERT_NE(cuerpo, nullptr);
    ASSERT_TRUE(cuerpo->skinned());
    EXPECT_EQ(psicopata.skin->meshRenderer.get(), cuerpo);
    const auto* rayosX = psicopata.getComponent<PsicopataOutline>();
    ASSERT_EQ(rayosX->elementosOutline.size(), 1u);
    EXPECT_EQ(rayosX->elementosOutline[0].get(), cuerpo);
    std::vector<std::string> huesos;
    for (const Ref<Transform>& hueso : cuerpo->bones) {
        ASSERT_TRUE(hueso);
        EXPECT_TRUE(hueso->gameObject().compareTag("Hueso")) << hueso->gameObject().name();
        huesos.push_back(hueso->gameObject().name());
    }
    // The order matters as well as the names: the hips come first, and the bending check further
    // down takes matrix 0 as theirs.
    EXPECT_EQ(huesos, (std::vector<std::string>{"Caderas", "Torso", "CabezaPsicopata", "PiernaIzquierda",
                                                "PiernaDerecha"}));
    // Checked in this direction only: the mesh has five bones and he has three Hueso components,
    // so not every bone of the mesh has one.
    for (const Ref<Hueso>& hueso : psicopata.huesos) {
        EXPECT_NE(std::find(huesos.begin(), huesos.end(), hueso->gameObject().name()), huesos.end())
            << hueso->gameObject().name() << " moves the body";
    }
    std::vector<std::string> otros;
    // The flag takes in inactive objects too, so pieces that his present outfit hides are still
    // listed.
    for (const Renderer* r : psicopata.gameObject().getComponentsInChildren<Renderer>(true)) {
        if (r != cuerpo) otros.push_back(r->gameObject().name());
    }
    // Sorted so that the comparison does not depend on the order of the hierarchy.
    std::sort(otros.begin(), otros.end());
    EXPECT_EQ(otros, (std::vector<std::string>{"Cuchillo", "Delantal", "GanchoPsicopata", "MascaraPelosOjos",
                                               "MascaraPuesta", "OjosNormales", "OjosSaltones"}));

    // A closed body wound to face out (its signed volume is positive), standing 2 m tall on his feet.
    const Mesh& malla = *cuerpo->sharedMesh;
    float volumen = 0.0f;
    for (std::size_t t = 0; t < malla.indices.size(); t += 3) {
        const Vector3 &a = malla.vertices[malla.indices[t]], &b = malla.vertices[malla.indices[t + 1]],
                      &c = malla.vertices[malla.indices[t + 2]];
        // Each triangle forms a tetrahedron with the origin, and on a closed mesh the parts
        // outside the body cancel. The corners (1,0,0), (0,1,0), (0,0,1) add 1/6; wound the other
        // way they would take 1/6 off.
        volumen += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    EXPECT_GT(volumen, 0.05f);
    const Vector3 pies = psicopata.transform().position();
    // Kept for the end of the test, where the centre of the fallen body is compared with this
    // standing one.
    const Bounds depie = cuerpo->bounds();
    EXPECT_NEAR(depie.min().y, pies.y, 0.01f);
    EXPECT_NEAR(depie.max().y, pies.y + 1.99f, 0.01f);

    // Knocked out by a shot's entry, fallen and then pulled up by his hips, as a drag's spring
    // pulls a bone.
    casa.openEyes();
    psicopata.activar_estado(*psicopata.EstadoPatrulla);
    casa.frames(2);
    bone(casa.runtime, "Torso").aplicar_fuerza(math::kForward);
    ASSERT_TRUE(psicopata.desmayado);
    casa.until(casa.now(), 1.5);
    Rigidbody& caderas = *bone(casa.runtime, "Caderas").getComponent<Rigidbody>();
    for (int i = 0; i < 25; ++i) {
        // Set anew in each frame, because gravity and the pull of the other bones would soon eat
        // up a single push.
        caderas.setVelocity({0.0f, 3.0f, 0.0f});
        casa.frames(1);
    }
    std::vector<Matrix4> matrices;
    // The matrices, the bounds and the trace are all read with no frame between them, so they
    // describe the same pose.
    cuerpo->boneMatrices(matrices);
    std::vector<Vector3> deformados;
    malla.skinVertices(matrices, deformados);
    const Bounds caido = cuerpo->bounds();
    float doblado = 0.0f; // how far the body is from the hips' rigid placing of it
    for (std::size_t v = 0; v < deformados.size(); ++v) {
        const Vector3& p = deformados[v];
        // The small margin absorbs rounding, since a vertex may lie exactly on the face of the
        // box.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(caido.min() - 1e-4f, p)) &&
                    glm::all(glm::lessThanEqual(p, caido.max() + 1e-4f)))
            << "vertex " << v << " outside the bounds";
        // Measures each skinned vertex against the place the hips' matrix alone would give it. A
        // body that moved as one stiff piece would give 0 throughout, however far it was dragged.
        doblado =
            std::max(doblado, glm::distance(p, Vector3(matrices[0] * Vector4(malla.vertices[v], 1.0f))));
    }
    EXPECT_GT(doblado, 0.1f) << "bent at the waist or the neck";
    EXPECT_GT(glm::distance(caido.center, depie.center), 0.3f) << "the bounds went with him";
    const nlohmann::json traza = game::traceState(casa.runtime)["psicopata"]["cuerpo"];
    // The trace gives two corners, lowest first, and index 1 in each is the height.
    EXPECT_NEAR(traza[0][1].get<double>(), caido.min().y, 1e-3) << traza.dump();
    EXPECT_NEAR(traza[1][1].get<double>(), caido.max().y, 1e-3) << traza.dump();
}

TEST(EscenaJuegoPsicopata, ADartFromTheBlowgunKnocksHimOutAndHeWakesAfterTheKnockOut) {
    House casa;
    casa.openEyes();
    Psicopata& psicopata = *casa.runtime.findObjectOfType<Psicopata>();
    psicopata.tiempoDormir = 10.0f;
    Bambu* enMano = ObjetosEnMano::bambu ? ObjetosEnMano::bambu->getComponent<Bambu>() : nullptr;
    ASSERT_NE(enMano, nullptr) << "the in-hand blowgun";
    Bambu* bambu = nullptr;
    // There are blowguns both in the hands and in the house. The one in the hands is known
    // already, so the other is found by leaving it out.
    for (Bambu* b : casa.runtime.findObjectsOfType<Bambu>())
        if (b != enMano) bambu = b;
    ASSERT_NE(bambu, nullptr) << "the blowgun in the house";
    Dardo& dardo = *casa.runtime.find("Dardo1")->getComponent<Dardo>();

    // Behind the mirror it cannot be taken; once the mirror breaks it goes to the hands, empty.
    casa.frames(1);
    EXPECT_EQ(bambu->accion, Elemento::Accion::SinAccion);
    // Calling the action anyway shows that the blowgun itself refuses while it offers none,
    // whatever the view would allow.
    bambu->accion_general();
    EXPECT_EQ(Cartera::cartera->arma_en_mano.get(), nullptr);
    casa.runtime.find("Espejo")->getComponent<Espejo>()->ya_esta_roto = true;
    // The offered action is brought up to date by a frame, so the broken mirror shows in it only
    // after this.
    casa.frames(1);
    EXPECT_EQ(bambu->accion, Elemento::Accion::Agarrar);
    bambu->accion_general();
    // Taking the blowgun from the house puts the in-hand one in the wallet, not the object that
    // was picked up.
    ASSERT_EQ(Cartera::cartera->arma_en_mano.get(), enMano);
    EXPECT_TRUE(ObjetosEnMano::bambu->activeSelf());
    nlohmann::json cartera = game::traceState(casa.runtime)["cartera"];
    EXPECT_EQ(cartera["arma"], "Bambu");
    EXPECT_EQ(cartera["municion"], 0);
    // The dart is checked a frame after the blowgun is taken, when its offer has caught up with
    // the weapon in the hands.
    casa.frames(1);
    EXPECT_EQ(dardo.accion, Elemento::Accion::Agarrar);
    dardo.accion_general();
    EXPECT_EQ(game::traceState(casa.runtime)["cartera"]["municion"], 1);

    // He stands three metres before the player; "space" fires at his torso.
    Transform& cuerpo = casa.jugador->transform();
    Transform& camara = casa.runtime.findObjectOfType<Camara>()->transform();
    casa.jugador->controlador_camara->setEnabled(false);
    psicopata.nav_mesh_agent->warp(onMesh(cuerpo.position() + cuerpo.forward() * 3.0f));
    psicopata.activar_estado(*psicopata.EstadoPatrulla);
    // He must stand still while the view is aimed, or the torso would leave the line before the
    // dart arrives.
    psicopata.nav_mesh_agent->isStopped = true;
    casa.frames(2);
    Hueso& torso = bone(casa.runtime, "Torso");
    // The dart leaves from the in-hand model, beside the view: the view is aimed so that its line
    // runs through the torso.
    for (int i = 0; i < 3; ++i) {
        // Only the sideways part of the offset is taken from the target: with the model 0.2 right
        // and 0.5 ahead, the view aims 0.2 left of the torso and the dart's parallel line meets
        // it. Turning the view also swings the offset, so the aim is repeated to settle.
        const Vector3 lado = enMano->transform().position() - camara.position();
        camara.lookAt(torso.transform().position() - lado +
                          camara.forward() * glm::dot(lado, camara.forward()),
                      math::kUp);
    }
    const double ahora = casa.runtime.clock().unscaledTime;
    casa.input->add(InputEvent::press(ahora, "space"));
    casa.input->add(InputEvent::release(ahora + kFrame, "space"));
    // Gives the shot and the dart's flight up to 60 frames, ending as soon as the dart reports
    // itself spent.
    for (int i = 0; i < 60 && !dardo.dardo_disparado; ++i)
        casa.frames(1);
    ASSERT_TRUE(dardo.dardo_disparado)
        << "the dart at " << dardo.transform().position().x << " " << dardo.transform().position().y << " "
        << dardo.transform().position().z;
    const double golpe = casa.now();
    EXPECT_EQ(game::traceState(casa.runtime)["psicopata"]["state"], "knocked out");
    EXPECT_EQ(game::traceState(casa.runtime)["cartera"]["municion"], 0);
    casa.until(golpe, 2.1);
    EXPECT_TRUE(casa.runtime.find("TextoAviso")->activeInHierarchy()) << "the warning";
    // A tenth of a second past the 10 s set at the top.
    casa.until(golpe, 10.1);
    EXPECT_FALSE(psicopata.desmayado) << "awake after the knock-out";
    // Only the end of the knock-out is required; what he takes up next is left open.
    EXPECT_NE(game::traceState(casa.runtime)["psicopata"]["state"], "knocked out");
}

TEST(EscenaJuegoPsicopata, ADoorThePlayerLockedInHisWayIsKickedInAndStaysBroken) {
    House casa;
    casa.openEyes();
    Psicopata& psicopata = *casa.runtime.findObjectOfType<Psicopata>();
    Puerta& puerta = lockedInHisWay(casa, psicopata);
    // Read while the door is still shut. Once it swings, its transform turns and would no longer
    // give the line of the doorway.
    const Vector3 centro = puerta.transform().transformPoint({0.5f, 0, 0});
    const Vector3 normal = puerta.transform().forward();
    ASSERT_TRUE(psicopata.EstadoPersecucion->enabled());

    bool enLaPuerta = false;
    for (int i = 0; i < 600 && !puerta.esta_rota; ++i) {
        casa.frames(1);
        // Remembered across frames, because he is at the door only for a while and the state has
        // moved on by the time the loop ends.
        enLaPuerta = enLaPuerta || game::traceState(casa.runtime)["psicopata"]["state"] == "at a door";
    }
    EXPECT_TRUE(enLaPuerta);
    ASSERT_TRUE(puerta.esta_rota) << "kicked in after the three stages";
    EXPECT_TRUE(puerta.esta_abierta);
    EXPECT_FALSE(puerta.esta_bloqueada);
    casa.until(casa.now(), 3.0);
    // The distance past the doorway along the door's forward. He began at about -2, so a value
    // above 0.5 means he crossed it.
    EXPECT_GT(glm::dot(psicopata.transform().position() - centro, normal), 0.5f) << "he went through";
    // Using the broken door and then trying its lock must leave it broken and unlocked.
    puerta.accion_general();
    puerta.lock_unlock_intent();
    EXPECT_FALSE(puerta.esta_bloqueada) << "broken: it cannot be locked";
    EXPECT_TRUE(puerta.esta_rota);
}
