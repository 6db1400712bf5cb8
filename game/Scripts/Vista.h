#pragma once
// What the player looks at: every frame a ray along the view finds the element under the
// crosshair. When it finds none, a second ray that also sees "RealTimeLight" finds a
// non-carryable element whose action has run out, whose name the HUD still shows. Walls on
// "Estatico" stop both rays. The component sits on the player's camera.
#include "Scripts/Elementos/Elemento.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class Vista : public engine::Behaviour {
public:
    static inline engine::Ref<Vista> vista;

    engine::Ref<Elemento> elemento_en_vista;
    engine::Ref<Elemento> elemento_dormido_en_vista;
    // Editor data: the length of both rays, in metres.
    float distancia_minima = 2.0f;

    void awake() override;
    // After the look and the quick turn have moved the camera: the element found is the one
    // drawn this frame, which a key pressed on the next frame acts on.
    void lateUpdate() override;

    // The HUD action icon: the action of the element in view, 0 to 3; -1 while a bone is
    // held, with nothing in view, or for SinAccion.
    int obtener_elemento() const;
    bool algun_objeto_en_vista() const { return bool(elemento_en_vista); }

    static void reflect(engine::Reflector<Vista>& r);

private:
    // The element of the nearest hit object within distancia_minima on the mask, or null.
    Elemento* elemento_en_rayo(std::uint32_t mascara) const;
};
