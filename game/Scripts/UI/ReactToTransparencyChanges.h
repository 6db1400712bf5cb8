#pragma once
// A HUD group that follows the interface-transparency setting: each change of the setting
// sets its canvas group's opacity. It takes the stored value when the settings panel raises
// the setting's event at its start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

class ReactToTransparencyChanges : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> cg; // on its own object, found at creation

    void awake() override;

    // Sets the group's opacity; without a group it logs "NULL !: " and its object's name.
    void AsignarTransparencia(float valor);

    static void reflect(engine::Reflector<ReactToTransparencyChanges>& r);
};
