// The house's HUD drawn in the test's own process once the eyes are open: the crosshair dot,
// the pictures of the action icons and the item cards, which buttons show on desktop and in touch
// mode, and what the escape walks out into.
#include "tests/app/GameWindow.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/CamaraFinal.h"
#include "Scripts/Controlador.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;
using namespace windowtest;

// The share of an area's pixels whose colour differs by more than 60 between two pictures.
double changed(const Picture& a, const Picture& b, Area area) {
    int n = 0, all = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x, ++all) {
            Pixel p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    }
    return all ? double(n) / all : 0.0;
}

class Hud : public ::testing::Test {
protected:
    // The house at the given size, after the opening blink (the controls are back).
    bool open(int width, int height, bool touch = false) {
        if (!w.open("EscenaJuego", width, height, touch)) return false;
        // The tape look's noise moves every frame, and these tests compare frames.
        w.game->runtime.findObjectOfType<EstadoJuego>()->Settings_VHSeffect(false);
        for (int frame = 0; frame < 420; ++frame)
            w.game->runtime.frame(1.0f / 60.0f);
        return true;
    }
    RectTransform& rectOf(const std::string& path) {
        return *w.game->at(path)->getComponent<RectTransform>();
    }

    GameWindow w;
};

// The dot at the centre has a white core and a dark rim, so one of them stands out on any wall.
TEST_F(Hud, TheCrosshairDotIsWhiteWithADarkRimAtTheCentre) {
    if (!open(1280, 720)) GTEST_SKIP() << "no Xvfb to draw on";
    Picture shot = w.draw(2);
    EXPECT_GT(luminance(shot.at(640, 360)), 0.6);
    double rim = 1.0;
    for (auto [dx, dy] : {std::pair{5, 0}, {-5, 0}, {0, 5}, {0, -5}})
        rim = std::min(rim, luminance(shot.at(640 + dx, 360 + dy)));
    EXPECT_LT(rim, 0.03);
}

// Each action icon and each item card is drawn from its own picture, which a player can tell from
// the others on a desktop window and on a phone-sized screen; a card shows its names as text.
TEST_F(Hud, EachIconAndCardIsItsOwnPictureOnADesktopAndAPhoneScreen) {
    const struct Size {
        int width, height;
    } sizes[] = {{1280, 720}, {1600, 720}}; // a desktop window; an HD+ phone held sideways
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        if (!open(size.width, size.height)) GTEST_SKIP() << "no Xvfb to draw on";
        Controlador* controlador = Controlador::controlador.get();
        ASSERT_TRUE(controlador);
        controlador->setEnabled(false); // it would hide the icon with nothing in view
        Image& icon = *controlador->imagenPrincipal;
        icon.setEnabled(true);
        std::vector<std::shared_ptr<Sprite>> pictures(controlador->iconos.begin(), controlador->iconos.end());
        pictures.push_back(controlador->iconoCandadoCerrado);
        pictures.push_back(controlador->iconoCandadoAbierto);
        std::vector<Picture> icons;
        for (const auto& picture : pictures) {
            ASSERT_TRUE(picture && picture->texture);
            icon.sprite = picture;
            icons.push_back(w.draw());
        }
        const Area iconArea = w.areaOf(*icon.getComponent<RectTransform>());
        for (std::size_t i = 0; i < icons.size(); ++i) {
            for (std::size_t j = i + 1; j < icons.size(); ++j)
                EXPECT_GT(changed(icons[i], icons[j], iconArea), 0.05) << "icons " << i << " and " << j;
        }

        icon.setEnabled(false);
        std::vector<Picture> cards;
        Area cardArea{};
        for (Transform* child : w.game->at("Canvas/DescripcionDelElemento")->transform().children()) {
            if (!child->gameObject().name().starts_with("Tarjeta")) continue;
            child->gameObject().setActive(true);
            cards.push_back(w.draw());
            child->gameObject().setActive(false);
            cardArea = w.areaOf(*child->gameObject().getComponent<RectTransform>());
            int lettering = 0;
            for (int y = cardArea.y0; y < cardArea.y1; ++y) {
                for (int x = cardArea.x0; x < cardArea.x1; ++x)
                    lettering += luminance(cards.back().at(x, y)) > 0.7;
            }
            EXPECT_GT(lettering, 40) << child->gameObject().name();
        }
        ASSERT_EQ(cards.size(), 12u);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            for (std::size_t j = i + 1; j < cards.size(); ++j)
                EXPECT_GT(changed(cards[i], cards[j], cardArea), 0.03) << "cards " << i << " and " << j;
        }
    }
}

// On desktop the buttons only a touch works (use, drop, crouch) leave the view as it is; on a
// touch screen they are drawn over it.
TEST_F(Hud, TheTouchButtonsShowOnlyInTouchMode) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "desktop");
        if (!open(1280, 720, touch)) GTEST_SKIP() << "no Xvfb to draw on";
        Picture shown = w.draw(2);
        w.game->at("Canvas/BotonesTactiles")->setActive(false);
        Picture without = w.draw();
        for (const char* button : {"Mano", "DejarCaer", "Agacharse"}) {
            double share =
                changed(shown, without, w.areaOf(rectOf("Canvas/BotonesTactiles/" + std::string(button))));
            if (touch)
                EXPECT_GT(share, 0.1) << button;
            else
                EXPECT_EQ(share, 0.0) << button;
        }
    }
}

// The escape's camera walks out of the final door into the yard at night: the night sky above (none
// of the default blue), the lawn and the lit path below.
TEST_F(Hud, TheEscapeWalksOutUnderTheNightSky) {
    if (!open(1280, 720)) GTEST_SKIP() << "no Xvfb to draw on";
    w.draw();
    auto* ending = w.game->runtime.findObjectOfType<CamaraFinal>();
    ASSERT_TRUE(ending);
    ending->Final();
    for (int frame = 0; frame < 250; ++frame) // 1 s before the walk, then 3.2 s of it
        w.game->runtime.frame(1.0f / 60.0f);
    Picture shot = w.draw();
    Pixel sky = shot.mean(640, 150, 20), ground = shot.mean(200, 650, 20);
    EXPECT_NEAR(sky.r, 8, 3);
    EXPECT_NEAR(sky.g, 13, 3);
    EXPECT_NEAR(sky.b, 26, 3);
    EXPECT_GT(ground.g, ground.b) << "the lawn";
    EXPECT_GT(contrast(shot.mean(640, 690, 10), sky), 1.2) << "the path to the fence";
}

} // namespace
