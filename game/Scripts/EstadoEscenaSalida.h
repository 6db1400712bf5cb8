#pragma once
// The exit scene: the camera pulls away from the house, the end card shows at 6.7 s and the
// menu comes back at 12 s.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class EstadoEscenaSalida : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> camara; // with an animator that has the state "CamaraEscapar"

    void start() override;

    void activar_cartel_fin();
    void cambiar_escena();

    static void reflect(engine::Reflector<EstadoEscenaSalida>& r);
};
