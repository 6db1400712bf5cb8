// The screen effects on the real house in the window: the tape look's scan lines over the
// player's view while the VHS setting is on, and the black fog closing the upper corridor in
// on Extrema.
#include "tests/app/GameWindow.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"

#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace windowtest;

constexpr int kWidth = 320, kHeight = 240;

double brightness(const Pixel& p) {
    return p.r + p.g + p.b;
}

// The mean brightness of the rows inside the scan lines over that of the rows between them
// (the lines are 2 pixels high, 2 apart, counted from the bottom row).
double linesOverGaps(const Picture& p) {
    double lines = 0.0, gaps = 0.0;
    for (int y = 0; y < p.height; ++y) {
        double row = 0.0;
        for (int x = 0; x < p.width; ++x)
            row += brightness(p.at(x, y));
        ((p.height - 1 - y) % 4 < 2 ? lines : gaps) += row;
    }
    return lines / std::max(gaps, 1.0);
}

// The player at the upper corridor's west end looking east along it, the interface put away.
void lookDownTheCorridor(scenestest::Game& game) {
    game.at("Canvas")->setActive(false);
    GameObject& jugador = *game.at("Jugador");
    jugador.getComponent<CharacterController>()->setEnabled(false);
    jugador.getComponent<FP_CameraLook>()->setEnabled(false);
    jugador.transform().setPositionAndRotation({0.6f, 3.99f, 7.0f}, math::euler({0, 90, 0}));
    jugador.transform().find("Cabeza")->setLocalEulerAngles({0, 0, 0});
}

} // namespace

TEST(Effects, TheTapeLookDrawsScanLinesOverThePlayersViewWhileTheSettingIsOn) {
    GameWindow w;
    if (!w.open("EscenaJuego", kWidth, kHeight)) GTEST_SKIP() << "no Xvfb to draw on";
    lookDownTheCorridor(*w.game);
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    estado.Settings_VHSeffect(true);
    Picture on = w.draw(3);
    estado.Settings_VHSeffect(false);
    Picture off = w.draw(3);
    EXPECT_LT(linesOverGaps(on), 0.9) << "every other pair of rows darkened";
    EXPECT_NEAR(linesOverGaps(off), 1.0, 0.05) << "the plain picture has no lines";
    int changed = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2)
            changed += std::abs(brightness(on.at(x, y)) - brightness(off.at(x, y))) > 12;
    }
    EXPECT_GT(changed, kWidth * kHeight / 4 / 4) << "a picture of its own, not a few pixels";
}

TEST(Effects, OnExtremaTheBlackFogDarkensTheFarEndOfTheCorridor) {
    using D = EstadoJuego::Dificultad;
    GameWindow w;
    double far[2] = {}, near[2] = {};
    int i = 0;
    for (D dificultad : {D::Dificil, D::Extrema}) {
        if (!w.open("EscenaJuego", kWidth, kHeight)) GTEST_SKIP() << "no Xvfb to draw on";
        EstadoJuego::estadoJuego->dificultad = dificultad;
        EstadoJuego::estadoJuego->Settings_VHSeffect(false);
        lookDownTheCorridor(*w.game);
        Picture p = w.draw(3);
        far[i] = brightness(p.mean(kWidth / 2, kHeight / 2, 12));
        near[i] = brightness(p.mean(kWidth / 2, kHeight - 10, 8)); // the floor at the player's feet
        ++i;
    }
    EXPECT_GT(far[0], 30.0) << "without the fog the corridor's end shows";
    EXPECT_LT(far[1], far[0] * 0.25) << "with it, it is nearly black";
    EXPECT_GT(near[1], near[0] * 0.5) << "what stands close stays in view";
}
