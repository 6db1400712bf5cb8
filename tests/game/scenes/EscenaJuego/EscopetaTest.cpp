// The shotgun in the real house: taken from behind the broken painting, it knocks the killer
// out with "space" and he wakes as a knock-out says; a shell from a drawer reloads it, and a
// shot brings the final door's hook down, which counts as a released lock. A bone dropped
// with "r" is pulled along the view first.
#include "tests/support/HouseWorld.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "GameTrace.h"
#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Cartera.h"
#include "Scripts/DispararRigidbody.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI/Soltar.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

using namespace housetest;

namespace {

// The same starting point for all the tests below: a house of their own, the shotgun in hand and
// the camera free to be aimed by the test.
struct Armada {
    House casa;
    Escopeta* escopeta = nullptr;
    Transform* camara = nullptr;

    Armada() {
        casa.openEyes();
        escopeta = casa.runtime.findObjectOfType<Escopeta>();
        camara = &casa.runtime.findObjectOfType<Camara>()->transform();
        // With the look controller on, the next frame could overwrite the rotation that lookAt()
        // sets.
        casa.jugador->controlador_camara->setEnabled(false);
        // Breaking the painting uncovers the shotgun, so it comes before the use action that takes
        // it.
        casa.runtime.findObjectOfType<Cuadro>()->romper();
        escopeta->accion_general();
    }
    // "space" with the view on target, from where the camera stands.
    void shoot(const Vector3& target) {
        camara->lookAt(target, math::kUp);
        // Press and release are stamped one frame apart on the unscaled clock, and two frames are
        // then run, so the key is down and up again when shoot() returns.
        const double ahora = casa.runtime.clock().unscaledTime;
        casa.input->add(InputEvent::press(ahora, "space"));
        casa.input->add(InputEvent::release(ahora + kFrame, "space"));
        casa.frames(2);
    }
};

} // namespace

TEST(EscenaJuegoEscopeta, SpaceKnocksTheKillerOutAndHeWakesWhenTheKnockOutEnds) {
    Armada a;
    ASSERT_NE(a.escopeta, nullptr);
    nlohmann::json cartera = game::traceState(a.casa.runtime)["cartera"];
    EXPECT_EQ(cartera["objeto"], "Escopeta");
    EXPECT_EQ(cartera["arma"], "Escopeta");
    EXPECT_EQ(cartera["municion"], 1) << "it starts loaded";

    Psicopata& psicopata = *a.casa.runtime.findObjectOfType<Psicopata>();
    // Fixes the knock-out at 8 s, so that the checks at 7.9 s and 8.1 s fall on either side of its
    // end.
    psicopata.tiempoDormir = 8.0f;
    Transform& cuerpo = a.casa.jugador->transform();
    NavMeshHit sitio;
    ASSERT_TRUE(
        NavMesh::samplePosition(cuerpo.position() + cuerpo.forward() * 3.0f, sitio, 2.0f, NavMesh::AllAreas));
    // The agent is warped to the sampled mesh point and not to the raw point 3 m ahead, which
    // might lie off the mesh.
    psicopata.nav_mesh_agent->warp(sitio.position);
    psicopata.activar_estado(*psicopata.EstadoPatrulla);
    a.casa.frames(2);
    a.shoot(a.casa.runtime.find("Torso")->transform().position());
    // Taken after the two frames of the shot. The 0.1 s left on each side of the 8 s absorbs that
    // small delay.
    const double golpe = a.casa.now();
    EXPECT_EQ(game::traceState(a.casa.runtime)["psicopata"]["state"], "knocked out");
    EXPECT_EQ(game::traceState(a.casa.runtime)["cartera"]["municion"], 0);
    // The burst and the hand's animation are short-lived, so they are checked right after the
    // shot, before the long wait for the killer to wake.
    EXPECT_TRUE(a.escopeta->fogonazo && a.escopeta->fogonazo->isPlaying()) << "the muzzle's burst";
    Animator& enMano = *ObjetosEnMano::escopeta->getComponent<Animator>();
    EXPECT_TRUE(enMano.getCurrentAnimatorStateInfo(0).isName("D_Escopeta"));

    a.casa.until(golpe, 7.9);
    EXPECT_TRUE(psicopata.desmayado) << "down for the whole knock-out";
    a.casa.until(golpe, 8.1);
    EXPECT_FALSE(psicopata.desmayado) << "awake when the knock-out ends";
    EXPECT_NE(game::traceState(a.casa.runtime)["psicopata"]["state"], "knocked out");
}

TEST(EscenaJuegoEscopeta, AShellReloadsItAndAShotBringsTheHookDownAsAReleasedLock) {
    Armada a;
    // Without this the shotgun would still hold its first shell, and a count of 1 after the reload
    // would show nothing.
    a.escopeta->cargada = false;
    Cartucho& cartucho = *a.casa.runtime.find("Cartucho1")->getComponent<Cartucho>();
    cartucho.accion_general();
    EXPECT_EQ(game::traceState(a.casa.runtime)["cartera"]["municion"], 1);
    EXPECT_FALSE(cartucho.gameObject().activeSelf());

    Gancho& gancho = *a.casa.runtime.findObjectOfType<Gancho>();
    const int antes = PuertaFinal::puertaFinal->trabas_desbloqueadas;
    // The shot leaves from the camera, so it is brought to 0.6 above the hook before aiming down
    // at it.
    a.camara->setPosition(gancho.transform().position() + Vector3(0, 0.6f, 0));
    a.shoot(gancho.transform().position());
    EXPECT_TRUE(gancho.esta_roto);
    EXPECT_EQ(PuertaFinal::puertaFinal->trabas_desbloqueadas, antes + 1);
    EXPECT_EQ(game::traceState(a.casa.runtime)["bloqueos"]["desbloqueadas"], antes + 1);
}

// Goes through both ways of letting go of a bone. Both must empty the hand, but the joint that
// pulls the bone may appear just for the key. Caderas is released by the button and must have no
// joint; Torso is released with "r" and must have one tied to its own body.
TEST(EscenaJuegoEscopeta, DroppingAHeldBoneWithRPullsItAlongTheViewAndSoltarOnlyLetsGo) {
    Armada a;
    Psicopata& psicopata = *a.casa.runtime.findObjectOfType<Psicopata>();
    // The ragdoll is switched on and given two frames before a bone is taken.
    psicopata.ragdoll(true);
    a.casa.frames(2);
    struct Case {
        const char* hueso;
        bool tecla; // "r", or the Soltar button
        bool tira;
    } cases[] = {{"Caderas", false, false}, {"Torso", true, true}};
    for (const Case& c : cases) {
        Hueso& hueso = *a.casa.runtime.find(c.hueso)->getComponent<Hueso>();
        hueso.accion_general();
        ASSERT_EQ(Cartera::cartera->hueso_en_mano.get(), &hueso) << c.hueso;
        // The pull follows the view, so the camera is turned to the bone before it is released.
        a.camara->lookAt(hueso.transform().position(), math::kUp);
        if (c.tecla) {
            const double ahora = a.casa.runtime.clock().unscaledTime;
            a.casa.input->add(InputEvent::press(ahora, "r"));
            a.casa.input->add(InputEvent::release(ahora + kFrame, "r"));
            a.casa.frames(2);
        } else {
            // The button handler is called directly on a component made for this case, with no
            // frame run afterwards.
            PointerEventData toque;
            a.casa.runtime.createObject("Soltar").addComponent<Soltar>().onPointerDown(toque);
        }
        EXPECT_EQ(Cartera::cartera->hueso_en_mano.get(), nullptr) << c.hueso;
        DispararRigidbody& tiro = *hueso.gameObject().getComponent<DispararRigidbody>();
        // The joint lasts a short time, so it is looked at straight after the release. More frames
        // before this line could let it end and fail the "r" case.
        EXPECT_EQ(bool(tiro.joint), c.tira) << c.hueso;
        if (tiro.joint) {
            EXPECT_EQ(tiro.joint->connectedBody(), hueso.rb.get()) << "pulled for 0.1 s";
        }
    }
}
