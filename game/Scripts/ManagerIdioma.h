#pragma once
// The game's language, "es" or "en": chosen on the first run from the system language,
// kept in the save file of key "i", re-applied to every registered text on each change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <vector>

class TextoTraductor;

class ManagerIdioma : public engine::Behaviour {
public:
    static inline engine::Ref<ManagerIdioma> managerIdioma;

    std::optional<std::string> idioma; // none until the first frame has run
    // The active translated texts of the loaded scene, taken at every scene load.
    std::vector<engine::Ref<TextoTraductor>> textoTraductor;
    engine::Event<> OnLanguageChanged;

    void awake() override;
    void onEnable() override;
    void start() override;

    // True unless the language is English.
    bool ObtenerIdioma() const;
    // 1 Spanish, 0 English; any other value does nothing.
    void EstablecerIdioma(int idioma);
    void Español();
    void Ingles();
    void InicializarTextos();

private:
    void Aplicar(const char* codigo);
};
