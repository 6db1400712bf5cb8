#pragma once
// Every thing in the house the player can act on. It carries its current action, which is
// also the index of the HUD's action icon, and a proximity outline that shows while the
// player is near. The action controller calls the two virtual operations on the element in
// view; subclasses override them and call the base steps first where they keep them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/Outline.h"

#include <optional>
#include <string>

class Informacion;

class Elemento : public engine::Behaviour {
public:
    enum class Accion { Agarrar = 0, Romper = 1, Cortar = 2, Disparar = 3, SinAccion = 4 };

    static constexpr float DISTANCIA_MINIMA_EFECTO_OUTLINE = 3.0f;

    Accion accion = Accion::Agarrar;
    // Looked up at creation; nothing reads it.
    engine::Ref<Informacion> informacion;
    // The layer the first switch to SinAccion saved; layer_cambiada is never cleared.
    int layer_anterior = 0;
    bool layer_cambiada = false;
    // The highlight on the same object, or none.
    engine::Ref<engine::Outline> outlineEffect;
    // The player's transform (the object tagged "Jugador"), found at creation.
    engine::Ref<engine::Transform> jugador;
    // While set, the proximity outline stays off.
    bool hideOutline = false;

    void awake() override;
    // The proximity outline.
    void update() override;
    void start() override {}
    // Use the element.
    virtual void accion_general() {}
    // Drop or let go of the element while it is held.
    virtual void accion_secundaria(bool expulsarHaciaAdelante) { (void)expulsarHaciaAdelante; }

    // Only the first switch to SinAccion saves the layer (and moves to "RealTimeLight" when
    // cambiar_layer); every other action puts the saved layer back.
    void asignar_accion(Accion nueva, bool cambiar_layer);
    // True hides the outline at once; false lets the distance rule show it again.
    void SetOutlineEnabled(bool enabled);
    // Replaces the outline; replacing one already set is logged and done anyway.
    void SetOutlineComponent(engine::Outline* outline);
    // The display name and the hint of the element in the current language.
    std::string NombreInternacional() const;
    std::optional<std::string> DescripcionInternacional() const;

    static void reflect(engine::Reflector<Elemento>& r);

protected:
    // The object of its child at that index, or null.
    engine::GameObject* hijo(int indice) const;
};
