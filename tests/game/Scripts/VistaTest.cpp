// The view ray: what the camera finds in front of it, the fallback ray that also sees
// "RealTimeLight", and the walls that stop both.
#include "tests/support/InteractionWorld.h"

#include <gtest/gtest.h>

using namespace interaccion;

// Each case builds its own world and compares both results, the element in view and the sleeping
// one, so an element reported in the wrong place fails as well as one not found.
TEST(Vista, TheRayFindsTheElementInViewAndTheFallbackASleepingOne) {
    enum class Target { Fixture, Item, Plain, ChildOfBody };
    struct Case {
        const char* name;
        Target target;
        const char* layer;
        float distance; // in front of the camera
        bool wallBefore;
        bool inView, sleeping;
    } cases[] = {
        {"a fixture in reach", Target::Fixture, "ElementoConColision", 1.5f, false, true, false},
        {"an item in reach", Target::Item, "Elemento", 1.5f, false, true, false},
        {"out of reach", Target::Fixture, "Elemento", 2.5f, false, false, false},
        {"a wall before it", Target::Fixture, "Elemento", 1.5f, true, false, false},
        {"a fixture out of actions sleeps", Target::Fixture, "RealTimeLight", 1.5f, false, false, true},
        {"an item on RealTimeLight is not found", Target::Item, "RealTimeLight", 1.5f, false, false, false},
        {"a wall before a sleeping fixture", Target::Fixture, "RealTimeLight", 1.5f, true, false, false},
        {"an object without an element", Target::Plain, "Elemento", 1.5f, false, false, false},
        {"a child collider resolves to its body's element", Target::ChildOfBody, "Elemento", 1.5f, false,
         true, false},
        {"a layer outside the masks", Target::Fixture, "Default", 1.5f, false, false, false},
    };
    for (const Case& c : cases) {
        World world;
        // With this setup a target 1.5 ahead must be reached and one 2.5 ahead must not.
        Transform& camera = world.player({0, 0, 0}, 2.0f);
        Vector3 at = camera.position() + Vector3(0, 0, c.distance);
        // Stays null for the plain box, which has no element to find.
        Elemento* expected = nullptr;
        switch (c.target) {
        case Target::Fixture:
            world.box("Objetivo", at, {0.5f, 0.5f, 0.2f}, c.layer);
            expected = &world.runtime.find("Objetivo")->addComponent<Elemento>();
            break;
        case Target::Item:
            expected = &world.item("Objetivo", at);
            // Replaces the layer the item was created with, so that the same kind of object can be
            // tried on a layer the main ray sees and on "RealTimeLight".
            expected->gameObject().setLayer(world.layer(c.layer));
            // Kinematic, so that gravity does not pull the item out of the ray during the steps
            // before the check.
            expected->getComponent<Rigidbody>()->setKinematic(true);
            break;
        case Target::Plain:
            world.box("Objetivo", at, {0.5f, 0.5f, 0.2f}, c.layer);
            break;
        case Target::ChildOfBody: {
            GameObject& body = world.object("Cuerpo", at, c.layer);
            body.addComponent<Rigidbody>().setKinematic(true);
            expected = &body.addComponent<Elemento>();
            // The collider sits on a child 0.3 behind the body, at 1.8, still in reach. The
            // element is on the body, so the hit has to be traced from the collider to the
            // rigidbody that owns it.
            BoxCollider& part = world.box("Brazo", at + Vector3(0, 0, 0.3f), {0.5f, 0.5f, 0.2f}, c.layer);
            part.transform().setParent(&body.transform(), true);
            break;
        }
        }
        // Stands 0.8 ahead of the camera, between it and a target at 1.5, so a ray has to meet the
        // wall first.
        if (c.wallBefore) world.box("Pared", camera.position() + Vector3(0, 0, 0.8f), {2, 2, 0.2f});
        world.steps(3);
        EXPECT_EQ(world.vista->elemento_en_vista.get(), c.inView ? expected : nullptr) << c.name;
        EXPECT_EQ(world.vista->elemento_dormido_en_vista.get(), c.sleeping ? expected : nullptr) << c.name;
    }
}
