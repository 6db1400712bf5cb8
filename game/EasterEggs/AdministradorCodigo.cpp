/*
 * Checks a typed code against the list and keeps the accepted one in step with the menu's button.
 * Aceptar and Rechazar are the two ways out of an entry, and both write the result through
 * MostrarCodigo, so the label, the button's colour and codigo change together. The menu is told
 * last, once that state is settled.
 */
#include "EasterEggs/AdministradorCodigo.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/EstadoMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Changes only A to Z and leaves other bytes alone, so the parts of a multi-byte character are
// never altered.
char minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Both ends are passed, so texts of different length are unequal and a mere beginning of a code is
// not accepted.
bool igualesSinMayusculas(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return minuscula(x) == minuscula(y); });
}

const engine::Color kBotonConCodigo{0.9f, 0.9f, 0.9f, 1.0f};
const engine::Color kBotonSinCodigo{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void AdministradorCodigo::awake() {
    // A later instance replaces an earlier one here; neither is destroyed.
    administradorCodigo = this;
}

void AdministradorCodigo::onEnable() {
    // Runs each time the panel is enabled, so typing starts from a blank field, while a code
    // accepted before stays in codigo.
    VaciarCampoDeEntrada();
}

void AdministradorCodigo::start() {
    campos_presentes(*this, {{"campoDeEntrada", bool(campoDeEntrada)},
                             {"imagenDelBoton", bool(imagenDelBoton)},
                             {"codigoDelBoton", bool(codigoDelBoton)},
                             {"imagenDelCampo", bool(imagenDelCampo)}});
    // The error tint lasts until an edit ends, or until a code is accepted or the entry is
    // cancelled.
    if (campoDeEntrada)
        campoDeEntrada->onEndEdit.add([this](const std::string&) { AclararCampoDeEntrada(); }, this);
}

void AdministradorCodigo::Aceptar() {
    // A missing field counts as a wrong code.
    int i = campoDeEntrada ? Analizar(*campoDeEntrada) : -1;
    if (i >= 0) {
        AclararCampoDeEntrada();
        // Takes the spelling from the list, not the typed one, because the house compares case
        // too: if the list holds "BLANZ", typing "blanz" stores "BLANZ".
        MostrarCodigo(codigos[std::size_t(i)], kBotonConCodigo);
        if (EstadoMenu* menu = Menu()) menu->DesactivarCodigoCartel();
        return;
    }
    if (imagenDelCampo) imagenDelCampo->color = colorDeError;
    // A wrong entry also withdraws a code accepted earlier.
    MostrarCodigo("", kBotonSinCodigo);
    VaciarCampoDeEntrada();
    if (EstadoMenu* menu = Menu()) menu->reproducir_sonido_seleccionar(2, 0.5f);
}

void AdministradorCodigo::Rechazar() {
    AclararCampoDeEntrada();
    MostrarCodigo("", kBotonSinCodigo);
    VaciarCampoDeEntrada();
    if (EstadoMenu* menu = Menu()) menu->DesactivarCodigoCartel();
}

int AdministradorCodigo::Analizar(const engine::InputField& input) const {
    auto found = std::find_if(codigos.begin(), codigos.end(),
                              [&](const std::string& c) { return igualesSinMayusculas(c, input.text()); });
    // The distance from the start is the index: a match on the third code gives 2.
    return found == codigos.end() ? -1 : int(found - codigos.begin());
}

void AdministradorCodigo::VaciarCampoDeEntrada() {
    if (campoDeEntrada) campoDeEntrada->setText("");
}

void AdministradorCodigo::AclararCampoDeEntrada() {
    if (imagenDelCampo) imagenDelCampo->color = colorNormal;
}

void AdministradorCodigo::MostrarCodigo(const std::string& aceptado, const engine::Color& colorDelBoton) {
    if (imagenDelBoton) imagenDelBoton->color = colorDelBoton;
    if (codigoDelBoton) codigoDelBoton->text = aceptado;
    codigo = aceptado;
}

EstadoMenu* AdministradorCodigo::Menu() {
    // Searched anew at each call, so no reference to a menu is kept between uses.
    EstadoMenu* menu = engine::findObjectOfType<EstadoMenu>();
    if (!menu)
        engine::Log::error(fmt::format("AdministradorCodigo en '{}': falta un EstadoMenu en la escena",
                                       gameObject().name()));
    return menu;
}

void AdministradorCodigo::reflect(engine::Reflector<AdministradorCodigo>& r) {
    using A = AdministradorCodigo;
    r.field("campoDeEntrada", &A::campoDeEntrada)
        .field("imagenDelBoton", &A::imagenDelBoton)
        .field("codigoDelBoton", &A::codigoDelBoton)
        .field("codigos", &A::codigos)
        .field("imagenDelCampo", &A::imagenDelCampo)
        .field("colorNormal", &A::colorNormal)
        .field("colorDeError", &A::colorDeError)
        .field("codigo", &A::codigo)
        .method("Aceptar", &A::Aceptar)
        .method("Rechazar", &A::Rechazar);
}
