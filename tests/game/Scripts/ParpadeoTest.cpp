// The eyelids in the house: the opening blink when the scene starts, the short blink, and
// which requests start a blink at all.
#include "tests/support/HouseWorld.h"

#include "Scripts/Parpadeo.h"

using namespace housetest;

namespace {

bool eyelids(const House& house) {
    return house.shown(&UI_Canvas::parpado);
}
bool controls(const House& house) {
    return house.shown(&UI_Canvas::joystick);
}

} // namespace

TEST(Parpadeo, TheOpeningBlinkHidesTheControlsUntilTheEyesAreOpen) {
    House house;
    struct Row {
        double t;
        bool eyelids, controls;
    } rows[] = {{0.1, true, false},
                {5.6, true, false},
                {5.75, false, false},
                {6.6, false, false},
                {6.75, false, true}};
    for (const Row& row : rows) {
        house.until(0.0, row.t);
        EXPECT_EQ(eyelids(house), row.eyelids) << row.t;
        EXPECT_EQ(controls(house), row.controls) << row.t;
    }
    EXPECT_TRUE(house.controlled());
}

TEST(Parpadeo, APauseHoldsTheOpeningBlink) {
    House house;
    house.until(0.0, 3.0);
    EstadoJuego::estadoJuego->Pause();
    // These 500 frames last longer than the whole blink, so eyelids still shown mean that its
    // clock stood still. The later checks use the same 5.6 and 5.75 s as an unpaused blink.
    house.frames(500);
    EXPECT_TRUE(eyelids(house));
    EstadoJuego::estadoJuego->TryUnPause();
    house.until(0.0, 5.6);
    EXPECT_TRUE(eyelids(house)) << "the 10 s paused did not count";
    house.until(0.0, 5.75);
    EXPECT_FALSE(eyelids(house));
}

TEST(Parpadeo, OnlyOneAndTwoStartABlink) {
    // The two valid requests do different things: 1 brings the controls back without closing the
    // eyelids, 2 closes the eyelids and leaves the controls hidden. Values on either side, 0 and
    // 3, do neither.
    struct Case {
        int parpadeo;
        bool closes;        // the eyelids show at once, with the short blink
        bool showsControls; // the controls, hidden meanwhile, come back 6.67 s later
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        House house;
        house.openEyes();
        // Hides the controls first, so finding them shown at 6.75 s can only come from the
        // request.
        UI_Canvas::ui_canvas->estado_ui_de_movimiento(false);
        double start = house.now();
        house.jugador->parpadeo->ActivarParpadeo(c.parpadeo);
        house.frames(1);
        EXPECT_EQ(eyelids(house), c.closes) << c.parpadeo;
        if (c.closes) {
            auto* animator = house.hud(&UI_Canvas::parpado)->getComponent<Animator>();
            EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Parpado2")) << c.parpadeo;
            house.until(start, 5.3);
            EXPECT_TRUE(eyelids(house)) << c.parpadeo;
        }
        house.until(start, 5.4);
        EXPECT_FALSE(eyelids(house)) << c.parpadeo;
        house.until(start, 6.75);
        EXPECT_EQ(controls(house), c.showsControls) << c.parpadeo;
    }
}
