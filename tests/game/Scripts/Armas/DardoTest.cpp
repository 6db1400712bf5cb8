// The blowgun's darts: loaded from the floor into the empty blowgun in hand, fired, missing and
// loaded again; a bone touched knocks the killer out, whatever the dart was doing, and keeps it.
#include "tests/support/EnemyWorld.h"

#include "Scripts/Armas/Bambu.h"
#include "Scripts/Armas/Dardo.h"
#include "Scripts/AvisoPsicopataDespierte.h"
#include "Scripts/Cartera.h"

#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// The killer with his ragdoll, an empty blowgun and the warning text, ready for darts to be added.
// Members are initialised in the order they are declared: the ragdoll is built from the enemy, and
// everything from the world.
struct Blowgun {
    World world;
    Enemy e = world.patrolBetween(6.0f);
    World::Ragdoll huesos = world.ragdoll(e);
    Cartera& cartera = world.runtime.createObject("Cartera").addComponent<Cartera>();
    Bambu& bambu = world.runtime.createObject("Bambu").addComponent<Bambu>();
    GameObject& textoAviso = world.runtime.createObject("TextoAviso");
    AvisoPsicopataDespierte& aviso =
        world.runtime.createObject("Aviso").addComponent<AvisoPsicopataDespierte>();

    Blowgun() {
        // He stands still, so a shot aimed at a bone's position finds it there.
        e.agent.isStopped = true;
        aviso.texto = &textoAviso.addComponent<Text>();
        textoAviso.setActive(false);
        bambu.transform().setPosition({0, 1.1f, -1.5f});
        world.steps(2);
    }

    // A dart lying on the floor at x.
    Dardo& dart(const std::string& name, float x) {
        GameObject& o = world.runtime.createObject(name);
        // Activated only when complete, so that the dart wakes with its collider, body and
        // renderer already in place.
        o.setActive(false);
        o.setLayer(world.runtime.settings().nameToLayer("Elemento"));
        o.transform().setPosition({x, 0.02f, -2.0f});
        o.addComponent<BoxCollider>().setSize({0.02f, 0.02f, 0.12f});
        o.addComponent<Rigidbody>();
        o.addComponent<MeshRenderer>();
        Dardo& d = o.addComponent<Dardo>();
        o.setActive(true);
        return d;
    }
    // Fills the weapon slot directly instead of picking the blowgun up, so no pick-up condition
    // gets in the way.
    void hold() { cartera.arma_en_mano = &bambu; }
    // The dart leaves along the blowgun's forward, so the turn has to come before the shot.
    void fireAt(const Vector3& target) {
        bambu.transform().lookAt(target);
        bambu.disparar();
    }
};

} // namespace

// Follows one dart through a whole cycle: refused without a blowgun, loaded, fired wide, fallen
// and loaded again. A second dart shows that a loaded blowgun refuses another.
TEST(Dardo, LoadsIntoTheEmptyBlowgunInHandFliesMissesAndLoadsAgain) {
    Blowgun b;
    Dardo& dardo = b.dart("Dardo1", 1.0f);
    Dardo& otro = b.dart("Dardo2", -1.0f);
    int consumidos = 0;
    dardo.consumido.add([&](Objeto&) { ++consumidos; });
    // The action offered by a dart is refreshed by the frame and not by the change in the hands,
    // so a step comes before each reading that follows such a change.
    b.world.steps(1);
    EXPECT_EQ(dardo.accion, Elemento::Accion::SinAccion) << "nothing in hand";
    dardo.accion_general();
    EXPECT_TRUE(dardo.gameObject().activeSelf()) << "no blowgun, no load";
    EXPECT_FALSE(b.bambu.cargada) << "the blowgun starts empty";
    b.bambu.disparar(); // empty: nothing happens

    b.hold();
    b.world.steps(1);
    EXPECT_EQ(dardo.accion, Elemento::Accion::Agarrar);
    dardo.accion_general();
    EXPECT_FALSE(dardo.gameObject().activeSelf());
    EXPECT_EQ(dardo.transform().parent(), &b.bambu.transform());
    EXPECT_TRUE(b.bambu.cargada);
    EXPECT_EQ(b.bambu.dardo.get(), &dardo);
    EXPECT_EQ(consumidos, 1);
    b.world.steps(1);
    EXPECT_EQ(otro.accion, Elemento::Accion::SinAccion) << "the blowgun is loaded";
    // The refused dart stays visible in the scene and the loaded one keeps its place.
    otro.accion_general();
    EXPECT_TRUE(otro.gameObject().activeSelf());
    EXPECT_EQ(b.bambu.dardo.get(), &dardo);

    // Away from him: a miss.
    b.fireAt({3.0f, 1.1f, -3.0f});
    const Vector3 adelante = b.bambu.transform().forward();
    EXPECT_TRUE(dardo.gameObject().activeSelf());
    EXPECT_EQ(dardo.transform().parent(), nullptr);
    // Read before any step, while gravity has not yet bent the flight: 20 units per second
    // straight along the barrel.
    EXPECT_LT(glm::distance(dardo.rb->velocity(), adelante * 20.0f), 1e-3f);
    EXPECT_FALSE(dardo.rb->isKinematic());
    EXPECT_FALSE(b.bambu.cargada);
    EXPECT_EQ(b.bambu.dardo.get(), nullptr);
    b.world.seconds(2.0f);
    // Despite its name, this flag marks a dart that has struck a bone, not one that was fired. It
    // stays false after a miss, and the dart can be loaded again.
    EXPECT_FALSE(dardo.dardo_disparado);
    EXPECT_FALSE(b.e.psicopata.desmayado);
    EXPECT_LT(dardo.transform().position().y, 0.2f) << "it fell";
    EXPECT_EQ(dardo.ruidos_hechos(), 0) << "a dart lands without a noise";
    EXPECT_EQ(dardo.accion, Elemento::Accion::Agarrar);
    dardo.accion_general();
    EXPECT_TRUE(b.bambu.cargada);
    EXPECT_EQ(b.bambu.dardo.get(), &dardo);
    // Counted once for each successful load; the refused attempt at the start added nothing.
    EXPECT_EQ(consumidos, 2);
}

TEST(Dardo, AFlyingDartThatHitsABoneKnocksHimOutSticksAndVanishesFiveSecondsLater) {
    Blowgun b;
    Dardo& dardo = b.dart("Dardo1", 1.0f);
    b.hold();
    b.world.steps(1);
    dardo.accion_general();
    b.fireAt(b.huesos.caderas.transform().position());
    // Stops on the step of the hit, so the time noted next is the time of the impact. The limit of
    // 30 steps keeps a miss from looping forever.
    for (int i = 0; i < 30 && !dardo.dardo_disparado; ++i)
        b.world.steps(1);
    ASSERT_TRUE(dardo.dardo_disparado);
    const double golpe = b.world.runtime.clock().time;
    EXPECT_TRUE(b.e.psicopata.desmayado);
    EXPECT_EQ(dardo.transform().parent(), &b.huesos.caderas.transform()) << "stuck in the bone";
    EXPECT_TRUE(dardo.rb->isKinematic());
    EXPECT_FALSE(dardo.rb->useGravity());
    EXPECT_FALSE(dardo.box_collider->enabled());

    b.world.seconds(2.1f);
    EXPECT_TRUE(b.textoAviso.activeSelf()) << "the warning";
    auto& renderer = *dardo.getComponent<MeshRenderer>();
    // Runs only the time still left until 4.9 s after the hit, since 2.1 s have already gone by.
    // The next 0.2 s lead to 5.1, so the two checks bracket the fifth second.
    b.world.seconds(float(golpe + 4.9 - b.world.runtime.clock().time));
    EXPECT_TRUE(renderer.enabled());
    b.world.seconds(0.2f);
    EXPECT_FALSE(renderer.enabled());
    // Only the renderer goes off; the object stays active, stuck in the bone. The blowgun is empty
    // and in hand here, so it is the spent dart itself that refuses to load.
    EXPECT_TRUE(dardo.gameObject().activeSelf());
    EXPECT_EQ(dardo.accion, Elemento::Accion::SinAccion) << "never usable again";
    dardo.accion_general();
    EXPECT_FALSE(b.bambu.cargada);
}

// The knock-out depends on what the dart touches, not on whether it was fired: a bone sets it off
// even for a dart that is lying down, while the floor does nothing.
TEST(Dardo, ABoneTouchedKnocksHimOutAndPushesTheBoneAlongTheDartWhateverTheDartWasDoing) {
    struct Case {
        const char* estado;
        bool disparado; // fired first, then touched
        bool hueso;     // the other side is a bone
    } cases[] = {
        {"lying", false, true},
        {"flying", true, true},
        {"lying on the floor", false, false},
    };
    for (const Case& c : cases) {
        Blowgun b;
        Dardo& dardo = b.dart("Dardo1", 1.0f);
        if (c.disparado) {
            b.hold();
            b.world.steps(1);
            dardo.accion_general();
            // No step follows the shot, so the dart is in flight but has met nothing by itself
            // when the contact is handed to it.
            b.fireAt({0, 3.0f, 5.0f});
        } else {
            dardo.transform().lookAt({5.0f, 0.02f, -2.0f});
        }
        // A contact filled in by hand with just the object and its transform, which makes the
        // result independent of the simulation.
        Collision contacto;
        GameObject& otro = c.hueso ? b.huesos.caderas.gameObject() : *b.world.runtime.find("Piso");
        contacto.gameObject = &otro;
        contacto.transform = &otro.transform();
        // Taken before the contact, which changes the dart's parent.
        const Vector3 adelante = dardo.transform().forward();
        dardo.onCollisionEnter(contacto);
        EXPECT_EQ(b.e.psicopata.desmayado, c.hueso) << c.estado;
        EXPECT_EQ(dardo.dardo_disparado, c.hueso) << c.estado;
        if (c.hueso) {
            // The bone gets 1.7 units per second along the dart, read before a step can change it.
            EXPECT_LT(glm::distance(b.huesos.caderas.rb->velocity(), adelante * 1.7f), 1e-3f) << c.estado;
            EXPECT_EQ(dardo.transform().parent(), &b.huesos.caderas.transform()) << c.estado;
        }
    }
}
