/*
 * Shows a timed notice on a text. Activar writes the message while it is transparent and starts
 * desvanecer, which reveals it, holds it, fades it and switches its object off. The number of
 * seconds is read from psicopata at each call.
 */
#include "Scripts/AvisoPsicopataDespierte.h"

#include "Scripts/ManagerIdioma.h"
#include "Scripts/Psicopata.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <fmt/format.h>

void AvisoPsicopataDespierte::awake() {
    psicopata = engine::findObjectOfType<Psicopata>();
}

void AvisoPsicopataDespierte::Activar() {
    if (!texto) return;
    texto->gameObject().setActive(true);
    texto->color = engine::Color::clear();
    // Without a psicopata the message says 0 seconds.
    texto->text = mensaje(psicopata ? psicopata->tiempoDormir : 0.0f);
    startRoutine(desvanecer());
}

std::string AvisoPsicopataDespierte::mensaje(float segundos) {
    // The shortest form of the number: 20 as "20", 12.5 as "12.5".
    const std::string t = fmt::format("{}", segundos);
    // Spanish when ObtenerIdioma returns true; English otherwise, also when there is no manager.
    if (ManagerIdioma::managerIdioma && ManagerIdioma::managerIdioma->ObtenerIdioma())
        return "Tienes " + t + " segundos antes de que Grell despierte";
    return "You have " + t + " seconds before Grell wakes up";
}

engine::Routine AvisoPsicopataDespierte::desvanecer() {
    co_await engine::waitForSeconds(2.0f);
    // The text may be destroyed during a wait, so it is tested again after each one.
    if (!texto) co_return;
    texto->color = engine::Color::white();
    co_await engine::waitForSeconds(4.0f);
    const engine::Color transparente{1.0f, 1.0f, 1.0f, 0.0f};
    // Each step covers a share of what remains, so alpha slows down as it nears 0 and the loop
    // stops at 0.1. At 60 frames per second t is 0.05: alpha goes 1, 0.95, 0.9025 and gets there
    // in about 45 frames.
    while (texto && texto->color.a > 0.1f) {
        const float t = std::min(1.0f, 3.0f * engine::Time::deltaTime());
        engine::Color& c = texto->color;
        c = {c.r + (transparente.r - c.r) * t, c.g + (transparente.g - c.g) * t,
             c.b + (transparente.b - c.b) * t, c.a + (transparente.a - c.a) * t};
        co_await engine::nextFrame();
    }
    if (texto) texto->gameObject().setActive(false);
}

void AvisoPsicopataDespierte::reflect(engine::Reflector<AvisoPsicopataDespierte>& r) {
    r.field("texto", &AvisoPsicopataDespierte::texto).field("fuente", &AvisoPsicopataDespierte::fuente);
}
