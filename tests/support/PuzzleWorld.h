#pragma once
// The interaction world with what the doors, drawers, locks and items need besides: the
// bank's door, drawer and lock clips, the hands' sixteen models, and fixtures built in code.
#include "InteractionWorld.h"

#include "Scripts/ObjetosEnMano.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/fx/Outline.h"

#include <string>

namespace puzzles {

using namespace interaccion;

struct PuzzleWorld : World {
    PuzzleWorld() {
        Log::setEcho(false); // the fixtures leave out parts the tests do not need
        Sonidos& s = *sonidos;
        for (auto slot :
             {&Sonidos::cerrar_puerta, &Sonidos::bloqueando_puerta, &Sonidos::desbloqueando_puerta,
              &Sonidos::jugador_intent_abrir_puerta_bloqueada, &Sonidos::abrir_cajon,
              &Sonidos::arrastrar_mueble, &Sonidos::quitando_clavo, &Sonidos::madera_rompiendose,
              &Sonidos::cortar, &Sonidos::desbloquear_candado, &Sonidos::soplete,
              &Sonidos::abrir_puerta_de_metal, &Sonidos::suspenso_3, &Sonidos::caja_rompiendose})
            s.*slot = AudioClip::create(80000, 1, 8000);
        s.abrir_puerta = {AudioClip::create(80000, 1, 8000)};
        s.abrir_puerta_pequeña = {AudioClip::create(80000, 1, 8000)};
    }

    // The hands object with its sixteen models, each with an animator of its own.
    void manos() {
        GameObject& manos = runtime.createObject("ObjetosEnMano");
        manos.setActive(false);
        for (int i = 0; i < ObjetosEnMano::MODELOS; ++i) {
            GameObject& modelo = runtime.createObject("Modelo" + std::to_string(i));
            modelo.transform().setParent(&manos.transform(), false);
        }
        manos.addComponent<ObjetosEnMano>();
        manos.setActive(true);
    }
    // A component on a new object, built inactive so its creation step sees all its parts.
    template <class T>
    T& build(const std::string& name, const Vector3& position,
             const std::function<void(GameObject&)>& parts = {}, const char* layerName = "Elemento") {
        GameObject& o = object(name, position, layerName);
        o.setActive(false);
        if (parts) parts(o);
        T& component = o.addComponent<T>();
        o.setActive(true);
        return component;
    }
    Outline& outline(const std::string& name) {
        GameObject& o = runtime.createObject(name);
        auto& found = o.addComponent<Outline>();
        found.setEnabled(false);
        return found;
    }
    // How many sounds have played the bank's clip in that slot, and at what volume the last.
    int times(std::shared_ptr<AudioClip> Sonidos::*slot, float* volume = nullptr) const {
        int n = 0;
        for (const Sonido& s : played()) {
            if (s.clip != sonidos->*slot) continue;
            ++n;
            if (volume) *volume = s.volume;
        }
        return n;
    }
};

} // namespace puzzles
