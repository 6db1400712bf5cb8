// The camera scares: "Anim" on the scare's animator after 60 to 120 s of game time, again and
// again; never two closer than 60 s; the pause holds the wait; the first instance of a scene
// is the one kept.
#include "tests/support/HalloweenWorld.h"

#include "EventosEspeciales/Halloween/HalloweenSustos.h"

#include "engine/core/Random.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace halloweentest;

namespace {

struct Sustos {
    World w;
    Animator& animator = camera();
    HalloweenSustos& sustos = make();

    Animator& camera() {
        auto& a = w.runtime.createObject("SustoAraña").addComponent<Animator>();
        a.setRuntimeAnimatorController(
            w.runtime.resources().load<AnimatorController>("Animators/Halloween/SustoAraña"));
        return a;
    }
    HalloweenSustos& make() {
        GameObject& o = w.runtime.createObject("HalloweenSustos");
        o.setActive(false);
        auto& s = o.addComponent<HalloweenSustos>();
        s.camaraSustoArañaAnimator = &animator;
        o.setActive(true);
        return s;
    }
    // The game time of each scare until that time, on the unscaled clock too.
    struct Susto {
        double time, unscaled;
    };
    std::vector<Susto> run(double until, const std::function<void()>& eachFrame = {}) {
        std::vector<Susto> played;
        while (w.runtime.clock().unscaledTime < until) {
            int before = sustos.sustos_reproducidos;
            if (eachFrame) eachFrame();
            w.steps(1);
            if (sustos.sustos_reproducidos == before) continue;
            played.push_back({w.now(), w.runtime.clock().unscaledTime});
            EXPECT_TRUE(animator.getCurrentAnimatorStateInfo(0).isName("Anim")) << "at " << w.now();
        }
        return played;
    }
};

} // namespace

TEST(HalloweenSustos, AScareComesEverySixtyToOneHundredTwentySecondsOfGameTime) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Sustos s;
        Random::seed(seed);
        std::vector<Sustos::Susto> played = s.run(3600.0);
        ASSERT_GE(played.size(), 30u);
        ASSERT_LE(played.size(), 60u);
        double previous = 0.0;
        for (const Sustos::Susto& susto : played) {
            EXPECT_GE(susto.time - previous, 60.0 - 1e-6) << "at " << susto.time;
            EXPECT_LE(susto.time - previous, 120.0 + 2 * kStep) << "at " << susto.time;
            previous = susto.time;
        }
        s.w.steps(100);
        EXPECT_TRUE(s.animator.getCurrentAnimatorStateInfo(0).isName("Quieto")) << "back out of sight";
    }
}

TEST(HalloweenSustos, ThePauseHoldsTheWait) {
    Sustos s;
    Random::seed(4);
    // Paused from the 10th second for 200 s: no scare comes in it, and the first one comes
    // 200 s later than its draw.
    std::vector<Sustos::Susto> played = s.run(700.0, [&] {
        const double now = s.w.runtime.clock().unscaledTime;
        Time::setTimeScale(now >= 10.0 && now < 210.0 ? 0.0f : 1.0f);
    });
    ASSERT_FALSE(played.empty());
    for (const Sustos::Susto& susto : played)
        EXPECT_FALSE(susto.unscaled >= 10.0 && susto.unscaled < 210.0) << "a scare in the pause";
    EXPECT_GE(played.front().unscaled, 260.0 - 1e-6);
    EXPECT_LE(played.front().time, 120.0 + 2 * kStep);
}

TEST(HalloweenSustos, ASecondInstanceInTheSceneIsDestroyed) {
    Sustos s;
    GameObject& otro = s.w.runtime.createObject("OtrosSustos");
    otro.addComponent<HalloweenSustos>();
    s.w.steps(1);
    EXPECT_EQ(HalloweenSustos::Instance(), &s.sustos);
    EXPECT_EQ(s.w.runtime.find("OtrosSustos"), nullptr);
}
