// The shotgun in the real house: taken from behind the broken painting, it knocks the killer
// out with "space" and he wakes as a knock-out says; a shell from a drawer reloads it, and a
// shot brings the final door's hook down, which counts as a released lock.
#include "tests/game/player/HouseWorld.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "GameTrace.h"
#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/Psicopata.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

using namespace housetest;

namespace {

// A house with the shotgun already in the player's hands. Each test builds its own, so shots fired
// and locks released don't carry over.
struct Armada {
    House casa;
    Escopeta* escopeta = nullptr;
    Transform* camara = nullptr;

    Armada() {
        casa.openEyes();
        escopeta = casa.runtime.findObjectOfType<Escopeta>();
        camara = &casa.runtime.findObjectOfType<Camara>()->transform();
        // The look controller is switched off so that it can't turn the camera away from the
        // direction shoot() gives it.
        casa.jugador->controlador_camara->setEnabled(false);
        // The painting is broken first because the shotgun is behind it; only then is it taken
        // with the use action.
        casa.runtime.findObjectOfType<Cuadro>()->romper();
        escopeta->accion_general();
    }
    // "space" with the view on target, from where the camera stands.
    void shoot(const Vector3& target) {
        camara->lookAt(target, math::kUp);
        // Input events carry a time from the unscaled clock. The press is stamped now and the
        // release one frame later, and the two frames run below take in both.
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
    // A known length for the knock-out, set before the shot, lets the checks at 7.9 s and 8.1 s
    // bracket its end.
    psicopata.tiempoDormir = 8.0f;
    Transform& cuerpo = a.casa.jugador->transform();
    NavMeshHit sitio;
    // The killer must stand on the navigation mesh, so the point 3 m in front of the player is
    // moved to the nearest mesh point within 2 m before the warp.
    ASSERT_TRUE(NavMesh::samplePosition(cuerpo.position() + cuerpo.forward() * 3.0f, sitio, 2.0f, NavMesh::AllAreas));
    psicopata.nav_mesh_agent->warp(sitio.position);
    // Back on patrol he is in a known state, and the two frames let the warp and the state settle
    // before the aim is taken from his torso.
    psicopata.activar_estado(*psicopata.EstadoPatrulla);
    a.casa.frames(2);
    a.shoot(a.casa.runtime.find("Torso")->transform().position());
    // This is read after the frames that shoot() runs, so the knock-out may have begun slightly
    // earlier. The 0.1 s margins below leave room for that.
    const double golpe = a.casa.now();
    EXPECT_EQ(game::traceState(a.casa.runtime)["psicopata"]["state"], "knocked out");
    EXPECT_EQ(game::traceState(a.casa.runtime)["cartera"]["municion"], 0);

    a.casa.until(golpe, 7.9);
    EXPECT_TRUE(psicopata.desmayado) << "down for the whole knock-out";
    a.casa.until(golpe, 8.1);
    EXPECT_FALSE(psicopata.desmayado) << "awake when the knock-out ends";
    EXPECT_NE(game::traceState(a.casa.runtime)["psicopata"]["state"], "knocked out");
}

TEST(EscenaJuegoEscopeta, AShellReloadsItAndAShotBringsTheHookDownAsAReleasedLock) {
    Armada a;
    // The shotgun starts loaded, so it is emptied by hand to give the shell something to reload.
    a.escopeta->cargada = false;
    Cartucho& cartucho = *a.casa.runtime.find("Cartucho1")->getComponent<Cartucho>();
    cartucho.accion_general();
    EXPECT_EQ(game::traceState(a.casa.runtime)["cartera"]["municion"], 1);
    EXPECT_FALSE(cartucho.gameObject().activeSelf());

    Gancho& gancho = *a.casa.runtime.findObjectOfType<Gancho>();
    // The check is on the increase, so it holds whatever number of locks this match starts with.
    const int antes = PuertaFinal::puertaFinal->trabas_desbloqueadas;
    // The camera is set 0.6 above the hook, because shoot() turns the view but fires from wherever
    // the camera stands.
    a.camara->setPosition(gancho.transform().position() + Vector3(0, 0.6f, 0));
    a.shoot(gancho.transform().position());
    EXPECT_TRUE(gancho.esta_roto);
    EXPECT_EQ(PuertaFinal::puertaFinal->trabas_desbloqueadas, antes + 1);
    EXPECT_EQ(game::traceState(a.casa.runtime)["bloqueos"]["desbloqueadas"], antes + 1);
}
