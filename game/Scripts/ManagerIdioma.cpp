/*
 * Picks the language at start, from the saved code or, when none is saved, from the system, and
 * passes each choice through Aplicar, which stores it, refreshes the texts and then raises the
 * change event. The texts come from a list rebuilt at every scene load, so a refresh reaches only
 * what the last load found.
 */
#include "Scripts/ManagerIdioma.h"

#include "Core/PersistentUniqueSingleton.h"
#include "Scripts/CentroDeDatos.h"
#include "Scripts/UI/TextoTraductor.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"

namespace {
constexpr const char* kClave = "i";
}

void ManagerIdioma::awake() {
    keepFirstInstance(managerIdioma, this);
}

void ManagerIdioma::onEnable() {
    // Never removed; bound to this component, so it goes when the component does.
    engine::SceneManager::sceneLoaded().add(
        [this](const engine::Scene&) {
            // Cleared first, so texts of the previous scene don't pile up.
            textoTraductor.clear();
            for (TextoTraductor* texto : engine::findObjectsOfType<TextoTraductor>())
                textoTraductor.push_back(texto);
        },
        this);
}

void ManagerIdioma::start() {
    idioma = CentroDeDatos::CargarString(kClave);
    if (idioma == "") {
        if (engine::Application::systemLanguage() == engine::SystemLanguage::Spanish)
            Español();
        else
            Ingles();
    } else if (idioma == "en") {
        Ingles();
    } else if (idioma == "es") {
        Español();
    }
}

bool ManagerIdioma::ObtenerIdioma() const {
    // Also true before start has run, because an empty optional differs from "en".
    return idioma != "en";
}

void ManagerIdioma::EstablecerIdioma(int valor) {
    if (valor == 1)
        Español();
    else if (valor == 0)
        Ingles();
}

void ManagerIdioma::Español() {
    Aplicar("es");
}

void ManagerIdioma::Ingles() {
    Aplicar("en");
}

void ManagerIdioma::Aplicar(const char* codigo) {
    idioma = codigo;
    // Written on every application, also when the language did not change.
    CentroDeDatos::GuardarString(kClave, codigo);
    InicializarTextos();
    OnLanguageChanged.raise();
}

void ManagerIdioma::InicializarTextos() {
    for (auto& texto : textoTraductor) {
        // A text destroyed since the scene load reads null and is skipped.
        if (texto) texto->InicializarTexto();
    }
}
