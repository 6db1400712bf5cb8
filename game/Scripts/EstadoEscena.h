#pragma once
// The controller of the game scene: it keeps the in-game hour, one per death so far, which the
// player's death raises and the HUD's hour label shows. The newest instance wins.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <string>

class EstadoEscena : public engine::Behaviour {
public:
    static inline engine::Ref<EstadoEscena> estadoEscena;

    // 0 at the start of a match; never lowered.
    int hora = 0;

    void awake() override;

    // True from the sixth hour on: the game is lost.
    bool SinVidas() const;
    void SumarHora();
    // "00:00" at the start, "05:00" at the last hour.
    std::string ObtenerHoraEnTexto() const;

    static void reflect(engine::Reflector<EstadoEscena>& r);
};
