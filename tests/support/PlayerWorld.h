#pragma once
// A runtime with the game's layers, scripted input and the game state, and builders for the
// small worlds the player's tests need: boxes of static geometry, the player rig (body, head,
// camera) and the touch HUD (touch area with the joystick, look pad, buttons). The benchmark
// builds the same world.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/UiRect.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FootSteps.h"
#include "ControladorFPS/Scripts/Player/FP_Input.h"
#include "ControladorFPS/Scripts/UI/FP_Button.h"
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"
#include "ControladorFPS/Scripts/UI/FP_Lookpad.h"
#include "ControladorFPS/Scripts/UI/JoystickTouchArea.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/FileWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <filesystem>
#include <string>

namespace playertest {

using namespace engine;

inline const std::filesystem::path kData = SEXTAHORA_SOURCE_DIR "/tests/support/data/player";
constexpr float kStep = testsupport::kFixedStep;

struct Rig {
    GameObject& body;
    CharacterController& capsule;
    FP_Input& input;
    FP_Controller& controller;
    FP_CameraLook& look;
    FP_FootSteps& footSteps;
    Transform& head;
    Transform& camera;

    Vector3 position() const { return body.transform().position(); }
    // Height of the capsule's bottom above the world's zero.
    float feet() const { return capsule.bounds().min().y; }
};

// The touch HUD on an overlay canvas with no scaling, so that canvas units are pixels. The
// touch area covers the left half of the screen with the joystick in it, the look pad the
// right half, and the buttons sit over the look pad's lower right.
struct Hud {
    static constexpr Vector2 kJoystick{220.0f, 210.0f};
    static constexpr Vector2 kRun{1140.0f, 110.0f};
    static constexpr Vector2 kJump{1020.0f, 110.0f};

    Canvas& canvas;
    JoystickTouchArea& area;
    FP_Joystick& joystick;
    RectTransform& stick;
    FP_Lookpad& lookPad;
    FP_Button& run;
    FP_Button& jump;
};

struct World : testsupport::TestRuntime {
    // A world on a touch screen unless told otherwise: the kit reads the keyboard without one.
    explicit World(bool touchScreen = true) : TestRuntime("player", kData) {
        runtime.settings().load(testsupport::kGameData / "ProjectSettings.json");
        registerPhysicsTypes();
        registerRenderTypes();
        registerAudioTypes();
        registerUiTypes();
        game::registerTypes();
        auto scripted = std::make_unique<ScriptedInput>(Replay{touchScreen, {}});
        input = scripted.get();
        runtime.system<InputSystem>().setBackend(std::move(scripted));
        Screen::setResolution(1280, 720, 96.0f);
        estado = &runtime.createObject("EstadoJuego").addComponent<EstadoJuego>();
    }
    double now() const { return runtime.clock().unscaledTime; }
    // Input for the next frame.
    void axis(Axis which, float value) { input->add(InputEvent::setAxis(now(), which, value)); }
    void press(const std::string& key) { input->add(InputEvent::press(now(), key)); }
    void release(const std::string& key) { input->add(InputEvent::release(now(), key)); }
    void touch(int finger, TouchPhase phase, Vector2 position) {
        input->add(InputEvent::touch(now(), finger, phase, position));
    }

    // A static box on the layer "Estatico", centred at position.
    BoxCollider& box(const std::string& name, const Vector3& position, const Vector3& size,
                     const Vector3& euler = Vector3(0.0f)) {
        GameObject& object = runtime.createObject(name);
        object.setLayer(runtime.settings().nameToLayer("Estatico"));
        object.transform().setPositionAndRotation(position, math::euler(euler));
        auto& collider = object.addComponent<BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    // A floor whose top is at height 0.
    BoxCollider& floor(float size = 200.0f) { return box("Piso", {0, -0.5f, 0}, {size, 1, size}); }

    // The player standing with its feet at feet, facing +z; the head level with the body.
    Rig player(const Vector3& feet, bool touchMode = false, float headPitch = 0.0f) {
        GameObject& body = runtime.createObject("Jugador");
        body.setActive(false);
        body.setTag("Jugador");
        body.setLayer(runtime.settings().nameToLayer("Jugador"));
        // The capsule is centred on the body, as the crouch expects.
        body.transform().setPosition(feet + Vector3(0, 0.9f + 0.09f, 0));
        GameObject& head = child(body, "Cabeza", {0, 0.65f, 0});
        head.transform().setLocalEulerAngles({headPitch, 0, 0});
        GameObject& camera = child(head, "Camara", {0, 0, 0});
        camera.addComponent<Camera>();

        auto& capsule = body.addComponent<CharacterController>();
        capsule.setHeight(1.8f);
        capsule.setRadius(0.4f);
        body.addComponent<AudioSource>().playOnAwake = false;
        auto& facade = body.addComponent<FP_Input>();
        facade.UseMobileInput = touchMode;
        auto& footSteps = body.addComponent<FP_FootSteps>();
        auto& controller = body.addComponent<FP_Controller>();
        auto& look = body.addComponent<FP_CameraLook>();
        look.PlayerHead = &head.transform();
        look.headBob.MainCamera = &camera.transform();
        body.setActive(true);
        return {body, capsule, facade, controller, look, footSteps, head.transform(), camera.transform()};
    }

    Hud hud() {
        GameObject& root = runtime.createObject("Canvas");
        auto& canvas = root.addComponent<Canvas>();
        Image& areaImage = image(root, "AreaJoystick", {-320, 0}, {640, 720});
        areaImage.color = Color::clear();
        Image& joystickImage =
            image(areaImage.gameObject(), "Joystick", Hud::kJoystick - Vector2(320, 360), {200, 200});
        joystickImage.gameObject().addComponent<CanvasGroup>();
        Image& stickImage = image(joystickImage.gameObject(), "Stick", {0, 0}, {80, 80});
        auto& joystick = joystickImage.gameObject().addComponent<FP_Joystick>();
        joystick.touchArea = areaImage.rectTransform();
        joystick.stick = stickImage.rectTransform();
        auto& area = areaImage.gameObject().addComponent<JoystickTouchArea>();
        area.graphic = &areaImage;
        area.joystick = &joystick;

        Image& padImage = image(root, "LookPad", {320, 0}, {640, 720});
        padImage.gameObject().addComponent<CanvasGroup>();
        padImage.gameObject().addComponent<EventTrigger>();
        auto& lookPad = padImage.gameObject().addComponent<FP_Lookpad>();
        return {canvas,
                area,
                joystick,
                *stickImage.rectTransform(),
                lookPad,
                button(root, "Correr", Hud::kRun),
                button(root, "Saltar", Hud::kJump)};
    }

    // The player in touch mode, reading the HUD's widgets.
    void wire(Rig& rig, const Hud& hud) {
        rig.input.UseMobileInput = true;
        rig.input.mobileInputs.moveJoystick = &hud.joystick;
        rig.input.mobileInputs.lookPad = &hud.lookPad;
        rig.input.mobileInputs.runButton = &hud.run;
        rig.input.mobileInputs.jumpButton = &hud.jump;
    }

    ScriptedInput* input = nullptr;
    EstadoJuego* estado = nullptr;

private:
    GameObject& child(GameObject& parent, const std::string& name, const Vector3& localPosition) {
        GameObject& object = runtime.createObject(name);
        object.transform().setParent(&parent.transform(), false);
        object.transform().setLocalPosition(localPosition);
        return object;
    }
    // A rectangle anchored at its parent's centre, offset by position.
    Image& image(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        return testsupport::rect(runtime, parent.transform(), name, position, size)
            .gameObject()
            .addComponent<Image>();
    }
    FP_Button& button(GameObject& root, const std::string& name, Vector2 at) {
        Image& picture = image(root, name, at - Vector2(640, 360), {100, 100});
        picture.gameObject().addComponent<CanvasGroup>();
        picture.gameObject().addComponent<EventTrigger>();
        return picture.gameObject().addComponent<FP_Button>();
    }
};

} // namespace playertest
