// The shotgun's shot: what the ray reaches by its tag, loaded or empty, the player alive or
// dead; a second shot at a killer already down; the reload from a drawer's shell.
#include "tests/support/EnemyWorld.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Cartera.h"
#include "Scripts/DispararRigidbody.h"
#include "Scripts/Elementos/CamaraDeVigilancia.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/PsicopataSkin.h"
#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// The order matters: the value is the index into both the aiming points and the case names, so a
// new target needs an entry at the same place in each.
enum class Blanco { Cabeza, OtroHueso, Gancho, Camara, OtroTag, Nada, Araña };

// A firing range: the killer at x 0 and the other targets in a row at x 3, 6, 9 and 15, with x 12
// left empty for a shot that hits nothing. A ray along +z therefore meets one target at most. The
// player stands at z -20, behind the camera, out of the line of fire.
struct Range {
    World world;
    Enemy e = world.patrolBetween(6.0f);
    World::Ragdoll huesos = world.ragdoll(e);
    Jugador& jugador = world.player({0, 0, -20});
    Cartera& cartera = world.runtime.createObject("Cartera").addComponent<Cartera>();
    Sonidos& sonidos = world.sounds(0.5f, 0.5f, 0.5f);
    GameObject& ojo = world.runtime.createObject("Camara");
    Gancho& gancho = fixture<Gancho>("Gancho", "Gancho", {3, 1.0f, 0});
    CamaraDeVigilancia& camara =
        fixture<CamaraDeVigilancia>("CamaraDeVigilancia", "CamaraDeVigilancia", {6, 1.0f, 0});
    GameObject& otro = fixture<Rigidbody>("Cajon", "Untagged", {9, 1.0f, 0}).gameObject();
    HalloweenAraña& araña = fixture<HalloweenAraña>("Araña", "Spider", {15, 1.0f, 0});
    Cuadro& cuadro = world.runtime.createObject("Cuadro").addComponent<Cuadro>();
    Escopeta& escopeta = shotgun();

    Range() {
        sonidos.escopeta_disparo = AudioClip::create(100, 1, 1000);
        sonidos.escopeta_recarga = AudioClip::create(100, 1, 1000);
        PlayerPrefs::setInt(PlayerPrefsKeys::SKIN_SELECCIONADA, 2);
        auto& skin = world.runtime.createObject("Skin").addComponent<PsicopataSkin>();
        skin.tipo = PsicopataSkin::Tipo::GrellPrimeConMascara;
        e.psicopata.skin = &skin;
        // Both bones that the tests shoot at can be pulled, as the pull is a component of the
        // bone's own object.
        for (Hueso* hueso : {&huesos.caderas, &huesos.cabeza})
            hueso->gameObject().addComponent<DispararRigidbody>();
        world.steps(2);
    }
    // A kinematic box on "Elemento" with the tag and the component, and three children.
    template <class T> T& fixture(const char* name, const char* tag, const Vector3& position) {
        GameObject& o = world.runtime.createObject(name);
        o.setActive(false);
        o.setTag(tag);
        o.setLayer(world.runtime.settings().nameToLayer("Elemento"));
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        // When the component asked for is itself a Rigidbody, this line has already added it, so
        // the lookup further down returns it instead of adding a second one.
        if (!o.getComponent<Rigidbody>()) o.addComponent<Rigidbody>().setKinematic(true);
        for (const char* hijo : {"Sana", "Rota", "Zona"})
            world.runtime.createObject(hijo).transform().setParent(&o.transform(), false);
        T* componente = o.getComponent<T>();
        T& t = componente ? *componente : o.addComponent<T>();
        o.setActive(true);
        return t;
    }
    // The gun lies far from the targets because its own place does not matter: the shot starts at
    // the camera, which is the only thing that aiming moves. The camera's source is where the
    // sound of the shot is looked for.
    Escopeta& shotgun() {
        ojo.addComponent<Camara>();
        ojo.addComponent<AudioSource>().playOnAwake = false;
        GameObject& o = world.runtime.createObject("Escopeta");
        o.setActive(false);
        o.setLayer(world.runtime.settings().nameToLayer("Elemento"));
        o.transform().setPosition({20, 0.5f, 20});
        o.addComponent<BoxCollider>().setSize({0.1f, 0.1f, 0.9f});
        o.addComponent<Rigidbody>().setKinematic(true);
        auto& arma = o.addComponent<Escopeta>();
        o.setActive(true);
        return arma;
    }
    // The camera 5 before the target, looking at it along +z.
    void aim(Blanco blanco) {
        const Vector3 puntos[] = {{0, 1.7f, 0}, {0, 1.0f, 0},  {3, 1.0f, 0}, {6, 1.0f, 0},
                                  {9, 1.0f, 0}, {12, 1.0f, 0}, {15, 1.0f, 0}};
        // Only the position changes; the camera keeps its initial rotation, which faces +z. For
        // the head at (0, 1.7, 0) it stands at (0, 1.7, -5).
        ojo.transform().setPosition(puntos[int(blanco)] - Vector3(0, 0, 5));
    }
};

} // namespace

// Runs all 28 combinations of seven targets, loaded or empty, alive or dead, each in a new range.
// Checking every target's state in each case also shows that a shot leaves the others alone.
TEST(Escopeta, TheShotActsOnWhatItHitsByTagOnlyWhenLoadedAndThePlayerIsAlive) {
    const char* nombres[] = {"head", "other bone", "hook", "camera", "other tag", "no hit", "spider"};
    for (bool cargada : {true, false}) {
        for (Blanco blanco : {Blanco::Cabeza, Blanco::OtroHueso, Blanco::Gancho, Blanco::Camara,
                              Blanco::OtroTag, Blanco::Nada, Blanco::Araña}) {
            for (bool muerto : {false, true}) {
                SCOPED_TRACE(::testing::Message() << nombres[int(blanco)] << (cargada ? " loaded" : " empty")
                                                  << (muerto ? " dead" : " alive"));
                Range r;
                // Set again for each case, because a head shot writes 0 and the preferences are
                // shared beyond a single range.
                PlayerPrefs::setInt(PlayerPrefsKeys::MASCARA_COLOCADA, 1);
                r.escopeta.cargada = cargada;
                r.jugador.muerto = muerto;
                r.aim(blanco);
                r.escopeta.disparar();
                // A hit counts only with a loaded gun and a living player. The shell is spent even
                // if he is dead: the gun ends up empty and the sound is set, but no target reacts.
                const bool acierta = cargada && !muerto;
                const bool hueso = blanco == Blanco::Cabeza || blanco == Blanco::OtroHueso;
                EXPECT_FALSE(r.escopeta.cargada);
                EXPECT_EQ(r.e.psicopata.desmayado, acierta && hueso);
                EXPECT_EQ(r.huesos.cabeza.mascada_soltada, acierta && blanco == Blanco::Cabeza);
                // Only the effective head shot takes the mask off in the preferences; a shot at
                // the other bone knocks him out and leaves the value at 1.
                EXPECT_EQ(PlayerPrefs::getInt(PlayerPrefsKeys::MASCARA_COLOCADA, 1),
                          acierta && blanco == Blanco::Cabeza ? 0 : 1);
                EXPECT_EQ(r.gancho.esta_roto, acierta && blanco == Blanco::Gancho);
                EXPECT_EQ(r.camara.rota, acierta && blanco == Blanco::Camara);
                EXPECT_EQ(r.araña.dead, acierta && blanco == Blanco::Araña);
                EXPECT_EQ(r.ojo.getComponent<AudioSource>()->clip != nullptr, cargada)
                    << "the shot sounds even when dead";
            }
        }
    }
}

TEST(Escopeta, StartsLoadedAndIsTakenOnlyOnceThePaintingIsBroken) {
    Range r;
    EXPECT_TRUE(r.escopeta.cargada);
    // Linked to a painting that is still whole, so the first attempt must leave the hands empty.
    // The same call succeeds once the painting is broken.
    r.escopeta.cuadro = &r.cuadro;
    r.escopeta.accion_general();
    EXPECT_FALSE(r.cartera.contiene_algo());
    r.cuadro.ya_esta_roto = true;
    r.escopeta.accion_general();
    EXPECT_EQ(r.cartera.obtener_contenido(), &r.escopeta);
    EXPECT_EQ(r.cartera.arma_en_mano.get(), &r.escopeta);
    EXPECT_TRUE(r.escopeta.encontrada);
}

// Each knock-out runs on its own clock. With 4 s of sleep, the first shot at 0 ends at 4; the
// second at 3.5 ends at 7.5 and hides him from 4.5 on. At 5.0 he is therefore awake but invisible,
// and at 8.0 he is visible again.
TEST(Escopeta, AShotAtAKillerAlreadyDownStartsASecondFullKnockOut) {
    Range r;
    r.e.psicopata.tiempoDormir = 4.0f;
    r.aim(Blanco::OtroHueso);
    r.escopeta.disparar();
    ASSERT_TRUE(r.e.psicopata.desmayado);
    r.world.seconds(3.5f);
    // Loaded by hand, since the first shot emptied it and an empty gun would have no effect.
    r.escopeta.cargada = true;
    r.escopeta.disparar();
    r.world.seconds(1.5f);
    EXPECT_FALSE(r.e.psicopata.desmayado) << "the first knock-out to end wakes him";
    EXPECT_FALSE(r.huesos.renderers[0]->enabled()) << "the second hides him for its last 3 s";
    r.world.seconds(3.0f);
    EXPECT_TRUE(r.huesos.renderers[0]->enabled());
    EXPECT_FALSE(r.e.psicopata.desmayado);
}

// Both conditions are tried alone before they meet: empty but not held, then held but loaded, then
// held and empty. Only the last uses up the shell, which is deactivated and announced once.
TEST(Escopeta, AShellReloadsOnlyTheEmptyShotgunInTheHands) {
    Range r;
    r.cuadro.ya_esta_roto = true;
    r.escopeta.cuadro = &r.cuadro;
    GameObject& o = r.world.runtime.createObject("Cartucho");
    o.setActive(false);
    o.setLayer(r.world.runtime.settings().nameToLayer("Elemento"));
    o.addComponent<BoxCollider>().setSize({0.03f, 0.07f, 0.03f});
    o.addComponent<Rigidbody>().setKinematic(true);
    Cartucho& cartucho = o.addComponent<Cartucho>();
    o.setActive(true);
    r.world.steps(1);
    int consumidos = 0;
    cartucho.consumido.add([&](Objeto&) { ++consumidos; }, &r.escopeta);

    r.escopeta.cargada = false;
    cartucho.accion_general();
    EXPECT_TRUE(o.activeSelf()) << "not in the hands";
    // Works because the painting was marked as broken above; otherwise the gun would not reach the
    // hands.
    r.escopeta.accion_general();
    r.escopeta.cargada = true;
    cartucho.accion_general();
    EXPECT_TRUE(o.activeSelf()) << "already loaded";
    r.escopeta.cargada = false;
    cartucho.accion_general();
    EXPECT_TRUE(r.escopeta.cargada);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(consumidos, 1);
}

// The distance is the one to the bone plus the force, limited by the one to the wall. 3 + 1 gives
// 4 with the wall at 10, but 3.5 with the wall at 3.5; a force of 0.25 gives 3.25.
TEST(DispararRigidbody, TheAnchorLandsPastTheBoneButNeverPastTheWall) {
    struct Case {
        float hueso, pared, fuerza, ancla;
    } cases[] = {{3.0f, 10.0f, 1.0f, 4.0f}, {3.0f, 3.5f, 1.0f, 3.5f}, {3.0f, 10.0f, 0.25f, 3.25f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(
            DispararRigidbody::distancia_del_ancla({0, 0, 0}, c.fuerza, {0, 0, c.hueso}, {0, 0, c.pared}),
            c.ancla)
            << c.hueso << " " << c.pared;
    }
}

// The pull happens off to the side at x -10, away from the targets. Without a wall behind the bone
// no anchor is created at all.
TEST(DispararRigidbody, APullTiesTheBoneToItsAnchorFor0_1SAndNeedsAWallBehind) {
    Range r;
    DispararRigidbody& tiro = *r.huesos.caderas.gameObject().getComponent<DispararRigidbody>();
    const Vector3 origen{-10, 1.0f, -5};
    tiro.disparar(origen, {0, 0, 2}, 1.0f, {-10, 1.0f, -2});
    EXPECT_FALSE(tiro.joint) << "no wall or ceiling within reach: not pinned";

    // Stands well beyond the anchor, so it permits the pull without shortening it: from z -5, 3 to
    // the bone and 1 more end at z -1.
    r.world.wall({-10, 1.0f, 5.5f}, {2, 2, 1});
    r.world.steps(1);
    tiro.disparar(origen, {0, 0, 2}, 1.0f, {-10, 1.0f, -2});
    ASSERT_TRUE(tiro.joint);
    EXPECT_EQ(tiro.joint->gameObject().name(), "Rigidbody Arrastrador");
    EXPECT_NEAR(tiro.joint->transform().position().z, -1.0f, 1e-4f) << "3 to the bone, 1 past it";
    EXPECT_EQ(tiro.joint->connectedBody(), tiro.body.get());
    r.world.seconds(0.12f);
    // After 0.1 s the bone is let go, but the anchor and its joint remain for the next pull to use
    // again.
    EXPECT_EQ(tiro.joint->connectedBody(), nullptr);
    SpringJoint* primera = tiro.joint.get();
    tiro.disparar(origen, {0, 0, 2}, 1.0f, {-10, 1.0f, -2});
    EXPECT_EQ(tiro.joint.get(), primera) << "the anchor is made once";
}
