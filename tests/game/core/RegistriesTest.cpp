/*
 * Checks that the two static registries, UI_Canvas::ui_canvas and Sonidos::sonidos, fill when the
 * ConRegistros scene loads and empty when that scene goes, and that Play2D makes a sound object
 * which removes itself. Tests build a GameWorld first and load the scene next, because the
 * registries are read straight from their static pointers afterwards. The HUD test compares
 * snapshots of the Canvas children, so it notices a switch of the wrong child as well as a missing
 * one.
 */
#include "GameWorld.h"

#include "Scripts/Sonidos.h"
#include "Scripts/UI_Canvas.h"
#include "Utilities/AudioSourceUtils.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

namespace {

// Maps each direct child of Canvas to its own active flag, not the one inherited from its parents.
// Children sharing a name would fold into one entry, so the size check on the result also needs
// the names to be distinct.
std::map<std::string, bool> hudShown(const GameWorld& world) {
    std::map<std::string, bool> shown;
    for (engine::Transform* child : world.runtime.find("Canvas")->transform().children()) {
        shown[child->gameObject().name()] = child->gameObject().activeSelf();
    }
    return shown;
}

const std::vector<std::string> kMovementControls = {"joystick",   "agacharse",     "mano",
                                                    "dejar_caer", "configuracion", "recompensas"};

} // namespace

TEST(UI_Canvas, MovementControlsSwitchAloneAndDesactivarAlsoHidesTheMask) {
    engine::LogCapture log;
    GameWorld world("registros-hud");
    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    EXPECT_EQ(log.errors(), 0);
    UI_Canvas& canvas = *UI_Canvas::ui_canvas;
    const std::map<std::string, bool> before = hudShown(world);
    ASSERT_EQ(before.size(), 18u);

    // Starts from the first snapshot and overrides just the controls and the mask, so a change to
    // any other child fails the comparison. A control name absent from the scene would be inserted
    // here and make the maps differ in size.
    auto expectControls = [&](bool shown, bool mascara) {
        std::map<std::string, bool> expected = before;
        for (const std::string& name : kMovementControls)
            expected[name] = shown;
        expected["mascara"] = mascara;
        EXPECT_EQ(hudShown(world), expected);
    };
    canvas.estado_ui_de_movimiento(false);
    expectControls(false, true);
    canvas.estado_ui_de_movimiento(true);
    expectControls(true, true);
    // The controls are already hidden when desactivar_ui runs, so the mask is the one difference
    // the next check expects.
    canvas.estado_ui_de_movimiento(false);
    canvas.desactivar_ui();
    expectControls(false, false);

    // An empty slot is skipped, not a crash.
    canvas.joystick = nullptr;
    canvas.estado_ui_de_movimiento(true);
}

TEST(UI_Canvas, RegistriesBelongToTheirSceneAndTheNewestWins) {
    GameWorld world("registros-escenas");
    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    ASSERT_TRUE(UI_Canvas::ui_canvas);
    ASSERT_TRUE(Sonidos::sonidos);
    // Kept across both loads to show that a Ref to a destroyed component reads as empty, even if a
    // later canvas is allocated at the same address.
    engine::Ref<UI_Canvas> first = UI_Canvas::ui_canvas;

    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    EXPECT_FALSE(UI_Canvas::ui_canvas) << "it went with its scene";
    EXPECT_FALSE(Sonidos::sonidos);

    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    ASSERT_TRUE(UI_Canvas::ui_canvas);
    EXPECT_EQ(UI_Canvas::ui_canvas->gameObject().sceneHandle(), world.runtime.activeScene().handle);
    engine::GameObject& later = world.runtime.createObject("OtroCanvas");
    // Registration happens inside addComponent: the pointer is compared on the next line with no
    // frame run in between.
    UI_Canvas& newest = later.addComponent<UI_Canvas>();
    EXPECT_EQ(UI_Canvas::ui_canvas.get(), &newest);
    EXPECT_FALSE(first) << "the first scene's canvas is gone, whatever memory the newest took";
}

TEST(Sonidos, EverySlotReadsFromTheScene) {
    engine::LogCapture log;
    GameWorld world("registros-sonidos");
    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    EXPECT_EQ(log.errors(), 0) << "the fixture names all 43 slots";
    Sonidos& bank = *Sonidos::sonidos;
    ASSERT_TRUE(bank.agarrar_objeto);
    EXPECT_GT(bank.agarrar_objeto->length(), 0.0f);
    // A slot may be left empty in the scene data without logging an error; it then reads as null.
    EXPECT_EQ(bank.cerrar_puerta, nullptr);
    for (const Sonidos::Clips* list :
         {&bank.abrir_puerta, &bank.caida_objeto, &bank.abrir_puerta_pequeña, &bank.piso_cruje}) {
        EXPECT_EQ(list->size(), 2u);
    }
}

TEST(AudioSourceUtils, Play2DPlaysOnceUnpositionedAndCleansUp) {
    GameWorld world("play2d");
    auto clip = engine::AudioClip::create(4410, 1, 44100); // 0.1 s
    AudioSourceUtils::Play2D(clip, 0.4f);
    engine::GameObject* object = world.runtime.find("Audio Source");
    ASSERT_NE(object, nullptr);
    auto* source = object->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, clip);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    // Three frames make 0.06 s, short of the clip's 0.1 s, so the object must still exist. The
    // four frames below bring the total to 0.14 s, by which time it must be gone.
    world.frames(3, 0.02f);
    EXPECT_NE(world.runtime.find("Audio Source"), nullptr);
    world.frames(4, 0.02f);
    EXPECT_EQ(world.runtime.find("Audio Source"), nullptr) << "gone after the clip's length";

    AudioSourceUtils::Play2D(nullptr, 1.0f);
    EXPECT_EQ(world.runtime.find("Audio Source"), nullptr) << "an empty clip creates nothing";
}
