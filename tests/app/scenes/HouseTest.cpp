// The real house drawn in the test's own process: as the game opens, and through a camera of
// the test's own under a lamp of a room on each storey, looking down at the floor, with the
// player and the interface put away; the killer's skinned body standing and fallen.
#include "tests/app/GameWindow.h"

#include "Scripts/Hueso.h"
#include "Scripts/Psicopata.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;
using namespace windowtest;

constexpr int kWidth = 320, kHeight = 240;

class House : public ::testing::Test {
protected:
    void SetUp() override {
        if (!w.open("EscenaJuego", kWidth, kHeight)) GTEST_SKIP() << "no Xvfb to draw on";
        game = w.game.get();
    }
    // The player and the interface put away, the test's own camera in their place.
    void ownCamera() {
        // The camera visits every storey, so the per-floor culling is put away too.
        for (const char* away : {"Jugador", "Canvas", "Optimizador"})
            game->at(away)->setActive(false);
        GameObject& eye = game->runtime.createObject("Ojo");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        camera = &eye.transform();
    }
    Picture draw(int frames = 1) { return w.draw(frames); }
    // Only that lamp lights the house (null: no lamp at all).
    void lightOnly(const Light* lamp) {
        for (Light* light : game->runtime.findObjectsOfType<Light>(true))
            light->setEnabled(light == lamp);
    }
    // Takes the furniture out of a room, so that the camera sees its floor.
    static void empty(Transform& room) {
        for (Transform* child : room.children()) {
            const std::string& name = child->gameObject().name();
            if (!name.starts_with("Piso") && name != "Luz" && name != "Techo")
                child->gameObject().setActive(false);
        }
    }

    GameWindow w;
    scenestest::Game* game = nullptr;
    Transform* camera = nullptr;
};

// Merged floors span rooms; each fragment still takes the lamps that reach it. With every lamp
// on, the floor right under a room's lamp is brighter than the ambient light alone; with only
// that lamp on, it grows darker step by step away from it.
TEST_F(House, TheFloorUnderEachStoreysLampIsLitAndFallsOffWithDistance) {
    ownCamera();
    for (const char* room :
         {"Casa/Sotano/Taller", "Casa/PlantaBaja/Sala", "Casa/PlantaAlta/HabitacionCerrada"}) {
        GameObject* lamp = game->at(std::string(room) + "/Luz");
        ASSERT_TRUE(lamp) << room;
        empty(*lamp->transform().parent());
        camera->setPosition(lamp->transform().position() - Vector3(0.0f, 0.3f, 0.0f));
        camera->setEulerAngles({90.0f, 0.0f, 0.0f});
        const int x = kWidth / 2, y = kHeight / 2;
        lightOnly(nullptr);
        int ambient = draw().mean(x, y, 4).r;
        for (Light* light : game->runtime.findObjectsOfType<Light>(true))
            light->setEnabled(true);
        EXPECT_GT(draw().mean(x, y, 4).r, ambient + 20) << room;

        lightOnly(lamp->getComponent<Light>());
        Picture own = draw();
        EXPECT_GT(own.mean(x, y, 4).r, own.mean(x, y - 40, 4).r) << room;
        EXPECT_GT(own.mean(x, y - 40, 4).r, own.mean(x, y - 80, 4).r) << room;
    }
}

// Floors and ceilings stop light: the living room's lamp alone leaves the storeys above and
// below it, seen at the same spot, as dark as with no lamp at all.
TEST_F(House, ALampDoesNotLightTheStoreysAboveAndBelow) {
    ownCamera();
    GameObject* lamp = game->at("Casa/PlantaBaja/Sala/Luz");
    ASSERT_TRUE(lamp);
    const int x = kWidth / 2, y = kHeight / 2;
    for (float storey : {3.0f, -3.0f}) {
        camera->setPosition(lamp->transform().position() + Vector3(0.0f, storey - 0.3f, 0.0f));
        camera->setEulerAngles({90.0f, 0.0f, 0.0f});
        lightOnly(nullptr);
        int ambient = draw().mean(x, y, 20).r;
        lightOnly(lamp->getComponent<Light>());
        EXPECT_NEAR(draw().mean(x, y, 20).r, ambient, 1) << storey;
    }
}

// The killer's skinned body, seen from before him under a lamp of the test's own: drawn where his
// chest is while he stands; knocked out, it falls with his bones and is drawn lower, below the
// eye's line, where the picture without it differs.
TEST_F(House, TheKillersBodyIsDrawnWhereHisRagdollHoldsIt) {
    ownCamera();
    Psicopata& psicopata = *game->runtime.findObjectOfType<Psicopata>();
    Renderer& cuerpo = *psicopata.mesh_psicopata;
    const Transform& el = psicopata.transform();
    camera->setPosition(el.position() + el.forward() * 2.2f + Vector3(0.0f, 1.3f, 0.0f));
    camera->lookAt(el.position() + Vector3(0.0f, 1.3f, 0.0f), math::kUp);
    GameObject& lamp = game->runtime.createObject("Lampara");
    Light& light = lamp.addComponent<Light>();
    light.range = 8.0f;
    light.intensity = 2.0f;
    lamp.transform().setPosition(camera->position() + Vector3(0.0f, 0.5f, 0.0f));
    // How far the pictures with and without the body differ, in a band of rows.
    auto bodyIn = [&](int fromRow, int toRow) {
        Picture with = draw();
        cuerpo.setEnabled(false);
        Picture without = draw();
        cuerpo.setEnabled(true);
        int differ = 0;
        for (int y = fromRow; y < toRow; y += 2) {
            for (int x = 0; x < kWidth; x += 2) {
                Pixel a = with.at(x, y), b = without.at(x, y);
                differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
            }
        }
        return differ;
    };
    const int chest = kHeight / 2;
    EXPECT_GT(bodyIn(chest - 10, chest + 10), 50) << "standing: his chest at the eye's line";

    game->at("Torso")->getComponent<Hueso>()->aplicar_fuerza(-el.forward());
    draw(90);
    EXPECT_EQ(bodyIn(chest - 10, chest + 10), 0) << "fallen: nothing of him at the eye's line";
    EXPECT_GT(bodyIn(chest + 30, kHeight), 50) << "fallen: his body on the floor";
}

// The game opens with the eyelids shut over the whole screen (only the interface's small marks
// over them), the ending camera waiting under the player's; once they are open, the player
// sees the lit room.
TEST_F(House, TheOpeningShowsTheShutEyelidsThenThePlayersView) {
    auto litShare = [](const Picture& p) {
        int lit = 0, all = 0;
        for (int y = 0; y < p.height; y += 4) {
            for (int x = 0; x < p.width; x += 4, ++all)
                lit += p.at(x, y).r > 10;
        }
        return float(lit) / float(all);
    };
    EXPECT_LT(litShare(draw(30)), 0.02f);
    EXPECT_GT(litShare(draw(390)), 0.5f);
}

} // namespace
