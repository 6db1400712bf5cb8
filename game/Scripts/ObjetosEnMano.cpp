/*
 * Ties sixteen shared references to the children of the hands object by position, then shows and
 * hides those models through static methods that need no instance. Binding happens in awake, so by
 * start the models can already be hidden.
 */
#include "Scripts/ObjetosEnMano.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

void ObjetosEnMano::awake() {
    const auto& hijos = transform().children();
    if (int(hijos.size()) < MODELOS) {
        engine::Log::error(
            fmt::format("ObjetosEnMano en '{}': tiene {} hijos y necesita {} modelos en la mano",
                        gameObject().name(), hijos.size(), MODELOS));
        return;
    }
    auto estaticos = modelos();
    for (int i = 0; i < MODELOS; ++i) {
        *estaticos[std::size_t(i)] = &hijos[std::size_t(i)]->gameObject();
    }
}

void ObjetosEnMano::start() {
    vaciar_manos();
}

void ObjetosEnMano::activar_elemento(engine::GameObject* elemento, const std::string& animacion_inicial) {
    if (!elemento) return;
    elemento->setActive(true);
    if (animacion_inicial.empty()) return;
    if (auto* animator = elemento->getComponentInChildren<engine::Animator>()) {
        animator->rebind();
        animator->play(animacion_inicial, -1, 0.0f);
    }
}

void ObjetosEnMano::vaciar_manos() {
    // References that were never bound, or whose object is gone, read null and are skipped.
    for (auto* modelo : modelos()) {
        if (*modelo) (*modelo)->setActive(false);
    }
}

// Position is the contract with the scene: child 0 becomes bambu and child 15 botella_3, so
// reordering one side alone binds models to wrong names.
std::array<engine::Ref<engine::GameObject>*, ObjetosEnMano::MODELOS> ObjetosEnMano::modelos() {
    return {&bambu,     &martillo,  &pinza,          &codigo,   &llaveOxidada, &llaveRoja,
            &llaveAzul, &tenaza,    &caja_de_madera, &escopeta, &agarrar,      &soplete,
            &mujer,     &botella_1, &botella_2,      &botella_3};
}
