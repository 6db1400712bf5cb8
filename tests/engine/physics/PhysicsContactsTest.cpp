#include "PhysicsFixture.h"

using namespace engine;
using physicstest::EventLog;
using physicstest::World;

TEST(PhysicsContacts, AFallingBoxLandsOnceStaysAndLeavesWhenLifted) {
    World world;
    EventLog& floorLog = world.floor().gameObject().addComponent<EventLog>();
    BoxCollider& crate = world.box("crate", {0, 2, 0}, {1, 1, 1});
    EventLog& crateLog = crate.gameObject().addComponent<EventLog>();
    Rigidbody& body = crate.gameObject().addComponent<Rigidbody>();
    float lastHeight = 2;
    int landedAt = -1;
    for (int step = 0; step < 100; ++step) {
        world.steps(1);
        float height = crate.transform().position().y;
        ASSERT_TRUE(std::isfinite(height));
        if (landedAt < 0 && crateLog.count("collision enter:floor")) landedAt = step;
        if (landedAt < 0) {
            EXPECT_LT(height, lastHeight) << "the body falls and writes its transform";
        }
        lastHeight = height;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(crateLog.count("collision enter:floor"), 1);
    EXPECT_EQ(floorLog.count("collision enter:crate"), 1);
    EXPECT_GT(crateLog.count("collision stay:floor"), 10);
    const Collision& landing = crateLog.collisions.front();
    EXPECT_EQ(landing.gameObject->name(), "floor");
    EXPECT_EQ(landing.rigidbody, nullptr);
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_GT(landing.contacts[0].normal.y, 0.9f) << "the normal points away from the floor, to the box";
    EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(landing.relativeVelocity.y, 4.0f) << "seen from the falling box, the floor comes up";
    EXPECT_LT(floorLog.collisions.front().contacts[0].normal.y, -0.9f);
    EXPECT_EQ(floorLog.collisions.front().rigidbody, &body);

    crateLog.take();
    floorLog.take();
    crate.transform().setPosition({0, 5, 0});
    world.steps(1);
    EXPECT_EQ(crateLog.take(), std::vector<std::string>{"collision exit:floor"});
    EXPECT_EQ(floorLog.take(), std::vector<std::string>{"collision exit:crate"});
}

// Asleep on the floor and inside a trigger, a crate reports only the trigger's stays; woken
// and thrown up, it leaves the floor with one exit.
TEST(PhysicsContacts, ASleepingBodyKeepsItsContactsQuietlyUntilItWakes) {
    World world;
    world.floor();
    BoxCollider& zone = world.box("zone", {0, 0.5f, 0}, {3, 3, 3});
    zone.setTrigger(true);
    BoxCollider& crate = world.box("crate", {0, 0.5f, 0}, {1, 1, 1});
    EventLog& log = crate.gameObject().addComponent<EventLog>();
    Rigidbody& body = crate.gameObject().addComponent<Rigidbody>();
    world.steps(200);
    ASSERT_TRUE(body.isSleeping());
    log.take();
    world.steps(100);
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(log.count("trigger stay:zone"), 100);
    EXPECT_EQ(log.take().size(), 100u) << "nothing but the trigger's stays while asleep";
    body.setVelocity({0, 4, 0});
    world.steps(3);
    EXPECT_EQ(log.count("collision exit:floor"), 1);
    EXPECT_EQ(log.count("trigger exit:zone"), 0) << "still inside the zone";
}

TEST(PhysicsContacts, ABodyPassingThroughATriggerEntersStaysAndExitsOnBothSides) {
    World world;
    BoxCollider& zone = world.box("zone", {0, 0, 0}, {2, 2, 2});
    zone.setTrigger(true);
    EventLog& zoneLog = zone.gameObject().addComponent<EventLog>();
    // The ball's collider sits on a child: the body's object hears of it too.
    GameObject& ball = world.object("ball", {-3, 0, 0});
    ball.addComponent<Rigidbody>().setKinematic(true);
    EventLog& ballLog = ball.addComponent<EventLog>();
    GameObject& shell = world.object("shell", {-3, 0, 0});
    shell.transform().setParent(&ball.transform());
    shell.addComponent<SphereCollider>().setRadius(0.25f);
    EventLog& shellLog = shell.addComponent<EventLog>();
    for (int step = 0; step < 30; ++step) {
        ball.transform().setPosition({-3.0f + 0.2f * float(step), 0, 0});
        world.steps(1);
    }
    auto expectPass = [](EventLog& log, const std::string& other) {
        std::vector<std::string> events = log.take();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), "trigger enter:" + other);
        EXPECT_EQ(events.back(), "trigger exit:" + other);
        EXPECT_EQ(std::count(events.begin(), events.end(), "trigger enter:" + other), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "trigger stay:" + other), long(events.size()) - 2);
        EXPECT_GE(events.size(), 10u);
    };
    expectPass(zoneLog, "shell");
    expectPass(ballLog, "zone");
    expectPass(shellLog, "zone");
}

TEST(PhysicsContacts, DisablingATriggerInsideEndsItsContactsWithoutExit) {
    World world;
    BoxCollider& zone = world.box("zone", {0, 0, 0}, {2, 2, 2});
    zone.setTrigger(true);
    EventLog& zoneLog = zone.gameObject().addComponent<EventLog>();
    GameObject& ball = world.object("ball", {0, 0, 0});
    ball.addComponent<Rigidbody>().setKinematic(true);
    ball.addComponent<SphereCollider>();
    world.steps(2);
    EXPECT_EQ(zoneLog.take(), (std::vector<std::string>{"trigger enter:ball", "trigger stay:ball"}));

    zone.setEnabled(false);
    world.steps(2);
    EXPECT_TRUE(zoneLog.take().empty());
    zone.setEnabled(true);
    world.steps(2);
    EXPECT_EQ(zoneLog.take(), (std::vector<std::string>{"trigger enter:ball", "trigger stay:ball"}));

    // Scaling the volume keeps its contacts; deactivating the other object ends them quietly.
    zone.transform().setLocalScale({0.6f, 1, 1});
    world.steps(1);
    EXPECT_EQ(zoneLog.take(), std::vector<std::string>{"trigger stay:ball"});
    ball.setActive(false);
    world.steps(2);
    EXPECT_TRUE(zoneLog.take().empty());
}

TEST(PhysicsContacts, ASolidColliderTurnedTriggerLetsBodiesThroughAndBack) {
    World world;
    BoxCollider& door = world.box("door", {0, 0.5f, 0}, {4, 1, 4});
    BoxCollider& crate = world.box("crate", {0, 2, 0}, {1, 1, 1});
    crate.gameObject().addComponent<Rigidbody>();
    EventLog& crateLog = crate.gameObject().addComponent<EventLog>();
    world.steps(60);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.02f);
    EXPECT_EQ(crateLog.count("collision enter:door"), 1);
    door.setTrigger(true);
    crateLog.take();
    world.steps(10);
    EXPECT_LT(crate.transform().position().y, 1.3f);
    EXPECT_EQ(crateLog.count("trigger enter:door"), 1);
    EXPECT_EQ(crateLog.count("collision exit:door"), 0);
}

TEST(PhysicsContacts, LayersThatDoNotCollidePassThroughEachOther) {
    World world;
    world.floor().gameObject().setLayer(world.layer("Fantasma"));
    BoxCollider& bone = world.box("bone", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    bone.gameObject().setLayer(world.layer("Hueso"));
    bone.gameObject().addComponent<Rigidbody>();
    BoxCollider& item = world.box("item", {3, 1, 0}, {0.5f, 0.5f, 0.5f});
    item.gameObject().setLayer(world.layer("Elemento"));
    item.gameObject().addComponent<Rigidbody>();
    world.steps(50);
    EXPECT_LT(bone.transform().position().y, -1.0f) << "Hueso does not collide with Fantasma";
    EXPECT_NEAR(item.transform().position().y, 0.25f, 0.02f);
}

// A layer change ends the collider's contacts quietly and pairs it again as its new layer
// allows; a body resting on a floor that stops colliding falls through.
TEST(PhysicsContacts, ALayerChangeEndsContactsQuietlyAndPairsAsTheNewLayerAllows) {
    World world;
    BoxCollider& floor = world.floor();
    BoxCollider& zone = world.box("zone", {0, 1, 0}, {2, 2, 2});
    zone.setTrigger(true);
    EventLog& zoneLog = zone.gameObject().addComponent<EventLog>();
    GameObject& ball = world.object("ball", {0, 1, 0});
    ball.setLayer(world.layer("Hueso"));
    ball.addComponent<Rigidbody>().setKinematic(true);
    ball.addComponent<SphereCollider>();
    BoxCollider& bone = world.box("bone", {3, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    bone.gameObject().setLayer(world.layer("Hueso"));
    bone.gameObject().addComponent<Rigidbody>();
    world.steps(150); // the bone falls asleep on the floor
    zoneLog.take();

    struct Case {
        GameObject& object;
        const char* layer;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {zone.gameObject(), "Fantasma", {}},
        {ball, "Jugador", {}},
        {ball, "Elemento", {"trigger enter:ball", "trigger stay:ball"}},
        {zone.gameObject(), "Default", {"trigger enter:ball", "trigger stay:ball"}},
    };
    for (const Case& c : cases) {
        c.object.setLayer(world.layer(c.layer));
        world.steps(2);
        EXPECT_EQ(zoneLog.take(), c.events) << c.object.name() << " on " << c.layer;
    }

    EXPECT_NEAR(bone.transform().position().y, 0.25f, 0.02f);
    floor.gameObject().setLayer(world.layer("Fantasma"));
    world.steps(20);
    EXPECT_LT(bone.transform().position().y, 0.0f);
}

namespace {

// On its first trigger event, switches the other zone off.
class SwitchOff : public Component {
public:
    GameObject* other = nullptr;
    int events = 0;
    void onTriggerEnter(Collider&) override { hit(); }
    void onTriggerStay(Collider&) override { hit(); }

private:
    void hit() {
        if (events++ == 0 && other) other->setActive(false);
    }
};

} // namespace

TEST(PhysicsContacts, AnEventNeverReachesAnObjectSwitchedOffEarlierInTheSameStep) {
    World world;
    BoxCollider& first = world.box("first", {0, 0, 0}, {2, 2, 2});
    BoxCollider& second = world.box("second", {0, 0, 0}, {2, 2, 2});
    first.setTrigger(true);
    second.setTrigger(true);
    auto& switchFirst = first.gameObject().addComponent<SwitchOff>();
    auto& switchSecond = second.gameObject().addComponent<SwitchOff>();
    switchFirst.other = &second.gameObject();
    switchSecond.other = &first.gameObject();
    GameObject& ball = world.object("ball", {0, 0, 0});
    ball.addComponent<Rigidbody>().setKinematic(true);
    ball.addComponent<SphereCollider>();
    world.steps(3);
    // Both zones meet the ball in the same step; whichever hears of it first switches the
    // other off, which then hears nothing more.
    ASSERT_NE(first.gameObject().activeSelf(), second.gameObject().activeSelf());
    const SwitchOff& off = first.gameObject().activeSelf() ? switchSecond : switchFirst;
    EXPECT_EQ(off.events, 0);
}

// A slanted slab's bounds reach far past its faces: a mover that has walked right through
// it is out of the slab long before it is out of its bounds.
TEST(PhysicsContacts, AMoverThroughASlantedThinTriggerExitsWithinItsBounds) {
    struct Case {
        const char* name;
        bool controller;
        float direction;
    };
    for (const Case& c : {Case{"controller, forwards", true, 1}, Case{"controller, backwards", true, -1},
                          Case{"body, forwards", false, 1}, Case{"body, backwards", false, -1}}) {
        SCOPED_TRACE(c.name);
        World world;
        BoxCollider& slab = world.box("slab", {0, 1, 0}, {4, 2, 0.05f});
        slab.transform().setEulerAngles({0, 45, 0});
        slab.setTrigger(true);
        EventLog& slabLog = slab.gameObject().addComponent<EventLog>();
        const Vector3 across = slab.transform().forward() * c.direction;
        GameObject& mover = world.object("mover", Vector3(0, 1, 0) - across);
        CharacterController* capsule = c.controller ? &mover.addComponent<CharacterController>() : nullptr;
        if (!capsule) {
            mover.addComponent<Rigidbody>().setKinematic(true);
            mover.addComponent<CapsuleCollider>();
        }
        for (int step = 0; step < 40; ++step) {
            Vector3 motion = across * 0.05f;
            if (capsule)
                capsule->move(motion);
            else
                mover.transform().setPosition(mover.transform().position() + motion);
            world.steps(1);
        }
        Bounds inside = slab.bounds();
        Vector3 at = mover.transform().position();
        ASSERT_TRUE(std::abs(at.x) < inside.extents.x && std::abs(at.z) < inside.extents.z)
            << "within its bounds";
        std::vector<std::string> events = slabLog.take();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), "trigger enter:mover");
        EXPECT_EQ(events.back(), "trigger exit:mover");
        EXPECT_EQ(std::count(events.begin(), events.end(), "trigger exit:mover"), 1);
    }
}
