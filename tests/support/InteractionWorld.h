#pragma once
// A runtime on the game's data with its layers, scripted input and the pieces interaction
// needs, built in code: static boxes, carryable items, the player's body and camera (with
// the view), the hands, a sound bank with named clips and the HUD of the action controller.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Sonidos.h"
#include "Scripts/Vista.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <string>
#include <vector>

namespace interaccion {

using namespace engine;

constexpr float kStep = testsupport::kFixedStep;

// A sound played at a point: the clip and volume of a "One shot audio" object.
struct Sonido {
    std::shared_ptr<AudioClip> clip;
    float volume;
};

struct World : testsupport::TestRuntime {
    World() : TestRuntime("interaccion-" + std::to_string(serial())) {
        runtime.settings().load(testsupport::kGameData / "ProjectSettings.json");
        game::registerTypes();
        auto scripted = std::make_unique<ScriptedInput>(Replay{false, {}});
        input = scripted.get();
        runtime.system<InputSystem>().setBackend(std::move(scripted));
        runtime.createObject("EstadoJuego").addComponent<EstadoJuego>();
        auto& banco = runtime.createObject("Sonidos").addComponent<Sonidos>();
        banco.agarrar_objeto = clip();
        banco.caida_objeto = {clip(), clip()};
        banco.caida_botella = clip();
        sonidos = &banco;
        cartera = &runtime.createObject("Cartera").addComponent<Cartera>();
    }
    // A key down on the next frame, up on the one after.
    void press(const std::string& key) {
        double now = runtime.clock().unscaledTime;
        input->add(InputEvent::press(now, key));
        input->add(InputEvent::release(now + kStep, key));
    }
    int layer(const char* name) { return runtime.settings().nameToLayer(name); }

    GameObject& object(const std::string& name, const Vector3& position, const char* layerName = "Default") {
        GameObject& o = runtime.createObject(name);
        o.setLayer(layer(layerName));
        o.transform().setPosition(position);
        return o;
    }
    // A static box centred at position.
    BoxCollider& box(const std::string& name, const Vector3& position, const Vector3& size,
                     const char* layerName = "Estatico") {
        auto& collider = object(name, position, layerName).addComponent<BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    // A floor whose top is at height 0.
    BoxCollider& floor() { return box("Piso", {0, -0.5f, 0}, {40, 1, 40}); }
    // A carryable item: a box with a dynamic body on "Elemento".
    template <class T = Objeto> T& item(const std::string& name, const Vector3& position) {
        GameObject& o = object(name, position, "Elemento");
        o.setActive(false);
        o.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        o.addComponent<Rigidbody>().setMass(0.5f);
        T& objeto = o.addComponent<T>();
        o.setActive(true);
        return objeto;
    }
    // The player's body (tagged "Jugador") with its camera 1.6 above the feet, looking along +z.
    Transform& player(const Vector3& feet, float distancia = 2.0f) {
        GameObject& body = object("Jugador", feet, "Jugador");
        body.setTag("Jugador");
        GameObject& camera = runtime.createObject("Camara");
        camera.transform().setParent(&body.transform(), false);
        camera.transform().setLocalPosition({0, 1.6f, 0});
        camera.addComponent<Camara>();
        camera.addComponent<Vista>().distancia_minima = distancia;
        vista = camera.getComponent<Vista>();
        return camera.transform();
    }
    // The action controller on a canvas, with its HUD images and four action icons.
    Controlador& controlador() {
        GameObject& root = runtime.createObject("Canvas");
        root.addComponent<Canvas>();
        GameObject& use = runtime.createObject("Mano");
        use.transform().setParent(&root.transform(), false);
        use.setActive(false);
        auto& c = use.addComponent<Controlador>();
        c.imagenPrincipal = &image(root, "IconoAccion");
        c.imagenInferior = &image(root, "IndicadorObjeto");
        c.imagenCerraduraPuerta = &image(root, "CerraduraPuerta");
        c.imagenSoltarMascara = &image(root, "SoltarMascara");
        c.imagenSoltarMascara->gameObject().setActive(false);
        for (int i = 0; i < 4; ++i)
            c.iconos.push_back(std::make_shared<Sprite>());
        use.setActive(true);
        return c;
    }

    // The sounds played at points so far, oldest first.
    std::vector<Sonido> played() const {
        std::vector<Sonido> found;
        for (auto& o : runtime.objects()) {
            if (o->name() != "One shot audio") continue;
            if (auto* source = o->getComponent<AudioSource>())
                found.push_back({source->clip, source->volume});
        }
        return found;
    }

    ScriptedInput* input = nullptr;
    Sonidos* sonidos = nullptr;
    Cartera* cartera = nullptr;
    Vista* vista = nullptr;

private:
    // Worlds alive at once keep apart: one's late writes never meet another's fresh folder.
    static int serial() {
        static int next = 0;
        return next++;
    }
    // Long enough that its one-shot outlives any test.
    static std::shared_ptr<AudioClip> clip() { return AudioClip::create(80000, 1, 8000); }
    Image& image(GameObject& parent, const std::string& name) {
        GameObject& o = runtime.createObject(name);
        o.transform().setParent(&parent.transform(), false);
        o.addComponent<RectTransform>();
        return o.addComponent<Image>();
    }
};

} // namespace interaccion
