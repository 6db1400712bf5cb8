#pragma once
// The first-person models the player sees in hand, one child of the hands object each. The
// sixteen statics are bound at creation to the children in this order, and read null once
// the hands' scene has gone. Showing one model hides nothing; emptying hides all sixteen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <array>
#include <string>

class ObjetosEnMano : public engine::Behaviour {
public:
    static constexpr int MODELOS = 16;

    static inline engine::Ref<engine::GameObject> bambu;
    static inline engine::Ref<engine::GameObject> martillo;
    static inline engine::Ref<engine::GameObject> pinza;
    static inline engine::Ref<engine::GameObject> codigo;
    static inline engine::Ref<engine::GameObject> llaveOxidada;
    static inline engine::Ref<engine::GameObject> llaveRoja;
    static inline engine::Ref<engine::GameObject> llaveAzul;
    static inline engine::Ref<engine::GameObject> tenaza;
    static inline engine::Ref<engine::GameObject> caja_de_madera;
    static inline engine::Ref<engine::GameObject> escopeta;
    static inline engine::Ref<engine::GameObject> agarrar;
    static inline engine::Ref<engine::GameObject> soplete;
    static inline engine::Ref<engine::GameObject> mujer;
    static inline engine::Ref<engine::GameObject> botella_1;
    static inline engine::Ref<engine::GameObject> botella_2;
    static inline engine::Ref<engine::GameObject> botella_3;

    // Binds the sixteen models; a hands object with fewer children is reported and left unbound.
    void awake() override;
    // The game starts with empty hands.
    void start() override;

    // Shows the model; a non-empty name restarts the first animator in it at that state.
    static void activar_elemento(engine::GameObject* elemento, const std::string& animacion_inicial);
    static void vaciar_manos();

private:
    // The statics in child order.
    static std::array<engine::Ref<engine::GameObject>*, MODELOS> modelos();
};
