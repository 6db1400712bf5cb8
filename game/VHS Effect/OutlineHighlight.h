#pragma once
// The game's additions to the outline component: every outline, those added at run time
// included, follows the object-highlight setting from its creation on (its width at creation
// when on, 0 when off), and the preset for the outlines of interactable elements. The width
// is not read from the setting at creation: the settings panel raises the setting's event
// with the stored value when it starts.
#include "engine/fx/Outline.h"

namespace engine {
class Runtime;
}

class OutlineHighlight {
public:
    // Hooks the creation step of every outline made in this runtime from now on.
    static void instalar(engine::Runtime& runtime);
    // The creation step's addition: subscribes the outline to the highlight setting.
    static void creado(engine::Outline& outline);
    // The highlight listener: the width taken at creation, or 0, then a rebuild.
    static void resaltar(engine::Outline& outline, bool value);
    // The editor's preset for interactable elements; nothing calls it at run time.
    static void InicializarComoElemento(engine::Outline& outline);
};
