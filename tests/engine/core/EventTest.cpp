/*
 * Checks how an event handles its listeners: removal by object and method, changes made while it
 * is being raised, and subscriptions whose component is destroyed. The listeners are components in
 * a small world, so their lives end through the runtime like those of other components.
 */
#include "TestWorld.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Listener : public Behaviour {
public:
    std::vector<int> seen;
    // Must be set before hearAndLeave is raised, since that method dereferences it to unsubscribe.
    Event<int>* source = nullptr;
    void hear(int v) { seen.push_back(v); }
    void hearAndLeave(int v) {
        seen.push_back(v);
        source->remove(this, &Listener::hearAndLeave);
    }
};
} // namespace

TEST(Event, RemovalByIdentityDropsTheLastDuplicate) {
    coretest::World world;
    auto& a = world.runtime.createObject("a").addComponent<Listener>();
    auto& b = world.runtime.createObject("b").addComponent<Listener>();
    Event<int> event;
    event.add(&a, &Listener::hear);
    event.add(&b, &Listener::hear);
    event.add(&a, &Listener::hear);
    event.raise(1);
    EXPECT_EQ(a.seen, (std::vector<int>{1, 1}));
    // Removes one of the two subscriptions of a, so a hears 2 once and the count falls from 3 to
    // 2.
    event.remove(&a, &Listener::hear);
    event.remove(&b, &Listener::hearAndLeave); // never added: nothing happens
    event.raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(event.count(), 2);
    event.clear();
    EXPECT_FALSE(event.hasListeners());
}

TEST(Event, RaisingIteratesASnapshot) {
    coretest::World world;
    auto& a = world.runtime.createObject("a").addComponent<Listener>();
    Event<int> event;
    a.source = &event;
    std::vector<int> late;
    event.add(&a, &Listener::hearAndLeave);
    // Adds a new listener on every raise. The second raise reaches the one added by the first but
    // not its own, so late holds a single 2.
    event.add([&](int v) {
        event.add([&late](int w) { late.push_back(w); });
        (void)v;
    });
    event.raise(1);
    EXPECT_EQ(a.seen, std::vector<int>{1});
    EXPECT_TRUE(late.empty()) << "a listener added while raising waits for the next raise";
    event.raise(2);
    EXPECT_EQ(a.seen, std::vector<int>{1}) << "it removed itself";
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Event, SubscriptionsDieWithTheirComponent) {
    coretest::World world;
    auto& a = world.runtime.createObject("a").addComponent<Listener>();
    Event<int> event;
    int lambdaCalls = 0;
    event.add(&a, &Listener::hear);
    // Passing the component as owner ties the lambda to its life.
    event.add([&](int) { ++lambdaCalls; }, &a);
    world.runtime.destroy(a.gameObject());
    world.frames(1);
    EXPECT_FALSE(event.hasListeners());
    event.raise(3); // would touch freed memory if the subscription had outlived it
    EXPECT_EQ(lambdaCalls, 0);
}
