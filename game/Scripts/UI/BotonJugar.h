#pragma once
// The menu's play buttons, acting when a pointer goes down on them: the first one opens the
// folder with a small nudge, the folder's one starts the match.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

class EstadoMenu;

class BotonJugar : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    enum class Tipo : std::int32_t { Inicial = 0, Carpeta = 1 };

    Tipo tipo = Tipo::Inicial; // set in the scene data

    engine::Ref<EstadoMenu> estadoMenu;
    engine::RoutineHandle animacion; // the running nudge, if any
    engine::Ref<engine::RectTransform> rectTransform;

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    // Moves the button by (10, 5) for 0.1 s.
    engine::Routine Empujar();

    static void reflect(engine::Reflector<BotonJugar>& r);

private:
    engine::Vector2 origen{0.0f}; // where a nudge started, to return to when it is cut short
};
