/*
 * Picks which showcase object is visible from the code held by the game state. Analizar starts by
 * hiding both, so calling it again never leaves two showing.
 */
#include "EasterEggs/CodigoEnEscena.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/scene/Fields.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& objeto, bool estado) {
    if (objeto) objeto->setActive(estado);
}

} // namespace

void CodigoEnEscena::start() {
    campos_presentes(*this, {{"PelmoraGamePlay", bool(PelmoraGamePlay)}, {"Quintavo", bool(Quintavo)}});
    Analizar();
}

void CodigoEnEscena::Analizar() {
    DesactivarTodo();
    EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    // The view points into the game state's own string and is used only within this call. With no
    // game state or no code, neither comparison matches and both objects stay hidden.
    std::string_view codigo =
        estado && estado->codigoEnEscena ? std::string_view(*estado->codigoEnEscena) : "";
    if (codigo == kCodigoPelmora)
        setActive(PelmoraGamePlay, true);
    else if (codigo == kCodigoQuintavo)
        setActive(Quintavo, true);
}

void CodigoEnEscena::DesactivarTodo() {
    setActive(PelmoraGamePlay, false);
    setActive(Quintavo, false);
}

void CodigoEnEscena::reflect(engine::Reflector<CodigoEnEscena>& r) {
    r.field("PelmoraGamePlay", &CodigoEnEscena::PelmoraGamePlay).field("Quintavo", &CodigoEnEscena::Quintavo);
}
