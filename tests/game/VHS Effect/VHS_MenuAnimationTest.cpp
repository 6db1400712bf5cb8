/*
 * Builds a small effects world with one menu camera and watches the bursts that the menu animation
 * drives on its VHS effect. The tests learn about a burst by polling the effect's distortion after
 * every frame, since that value differs from its rest value of 1210 while a burst runs. One test
 * follows two bursts out and back. The other kills the tweens, then destroys the animation and
 * later the effect in mid-burst, and checks where the values stop.
 */
#include "tests/support/EffectsWorld.h"

#include "VHS Effect/TV_Effect.h"
#include "VHS Effect/VHS_Effect.h"
#include "VHS Effect/VHS_MenuAnimation.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

#include <array>

using namespace engine;

namespace {

struct Menu {
    // The object stays inactive while it is put together, so the peaks are in place before the
    // animation becomes active with it.
    explicit Menu(efectos::World& w) : world(w), object(w.runtime.createObject("CamaraMenu")) {
        object.setActive(false);
        object.addComponent<Camera>();
        vhs = &object.addComponent<VHS_Effect>();
        object.addComponent<TV_Effect>();
        animacion = &object.addComponent<VHS_MenuAnimation>();
        animacion->verticalOffsetMax = 0.5f;
        animacion->textureIntensityMax = 1.0f;
        animacion->offsetColorMax = 0.1f;
        animacion->offsetDistortionMax = 5000.0f;
        object.setActive(true);
    }
    std::array<float, 4> valores() const {
        return {vhs->_verticalOffset, vhs->_textureIntensity, vhs->offsetColor, vhs->_OffsetDistortion};
    }
    // The comparison is exact on purpose: a burst counts as over when the distortion is back at
    // precisely 1210, not merely close to it.
    bool enRafaga() const { return vhs->_OffsetDistortion != 1210.0f; }
    // Runs frames until the burst state is `rafaga`; false after `limite` seconds.
    bool hasta(bool rafaga, float limite = 20.0f) {
        // At 60 frames a second the default limit of 20 s gives 1200 frames, well over the 12 s in
        // which a burst is expected.
        for (int i = 0; i < int(limite * 60); ++i) {
            world.frames(1);
            if (enRafaga() == rafaga) return true;
        }
        return false;
    }
    efectos::World& world;
    GameObject& object;
    VHS_Effect* vhs;
    VHS_MenuAnimation* animacion;
};

} // namespace

TEST(VHS_MenuAnimation, ABurstGoesOutTowardsThePeaksAndComesBackToTheStart) {
    efectos::World world;
    Menu menu(world);
    const std::array<float, 4> inicio = menu.valores();
    ASSERT_EQ(menu.animacion->vhsEffect.get(), menu.vhs);
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        ASSERT_TRUE(menu.hasta(true)) << "a burst within 12 s";
        float pico = 0.0f;
        while (menu.enRafaga()) {
            pico = std::max(pico, menu.vhs->_OffsetDistortion);
            world.frames(1);
        }
        // With a peak of 5000 the bound is 1210 + 0.6 * 3790 = 3484. It stays below the peak
        // because values are sampled once a frame and can miss the exact turn.
        EXPECT_GT(pico, 1210.0f + 0.6f * (5000.0f - 1210.0f)) << "close to the peak at the turn";
        EXPECT_EQ(menu.valores(), inicio) << "all four come back together";
    }
}

TEST(VHS_MenuAnimation, KilledBurstsLetTheNextOneComeAndDieWithTheirEffectOrOwner) {
    efectos::World world;
    Menu menu(world);
    ASSERT_TRUE(menu.hasta(true));
    world.frames(3);
    Tween::kill(menu.vhs);
    const std::array<float, 4> detenido = menu.valores();
    world.frames(2);
    EXPECT_EQ(menu.valores(), detenido) << "killed where it was";
    // The routine waited on the killed tween: it goes on to the next burst.
    menu.vhs->_OffsetDistortion = 1210.0f;
    // The distortion had to be put back to 1210 first. Left at the value where the tween was
    // killed, it would look like a burst and this wait would end after one frame.
    ASSERT_TRUE(menu.hasta(true)) << "the next burst";

    // The animation destroyed mid-burst: its tweens end with it, the effect stays as it was.
    world.runtime.destroy(*menu.animacion);
    world.frames(1);
    const std::array<float, 4> sinDueño = menu.valores();
    world.frames(120);
    EXPECT_EQ(menu.valores(), sinDueño);

    // A new owner, then the effect itself destroyed mid-burst: nothing writes to it any more.
    menu.vhs->_OffsetDistortion = 1210.0f;
    menu.animacion = &menu.object.addComponent<VHS_MenuAnimation>();
    // The new animation gets just this peak, because hasta() looks at nothing but the distortion.
    menu.animacion->offsetDistortionMax = 5000.0f;
    ASSERT_TRUE(menu.hasta(true));
    world.runtime.destroy(*menu.vhs);
    // 900 frames, or 15 s, outlast the 12 s wait for a burst, so the time when another would be
    // due is covered too.
    world.frames(60 * 15);
}
