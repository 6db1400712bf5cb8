#pragma once
// The menu's code entry: a code typed in the code panel is looked up in the accepted codes,
// ignoring case. An accepted code shows on the menu's code button and waits in `codigo` for
// play, which hands it to the match; a wrong one tints the field light red, empties it and
// clicks, and the panel stays open. Cancelling withdraws an accepted code.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextElement.h"

#include <string>
#include <vector>

class EstadoMenu;

class AdministradorCodigo : public engine::Behaviour {
public:
    // Set in the scene data.
    engine::Ref<engine::InputField> campoDeEntrada;
    engine::Ref<engine::Image> imagenDelBoton;       // the menu's code button
    engine::Ref<engine::TextElement> codigoDelBoton; // its label: the accepted code
    std::vector<std::string> codigos;                // the accepted codes, in the form the match receives
    engine::Ref<engine::Image> imagenDelCampo;       // the field's background
    engine::Color colorNormal{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorDeError{1.0f, 0.9f, 0.9f, 1.0f};

    // The accepted code, "" when none.
    std::string codigo;

    // The newest code entry; the menu reads its code at play.
    static inline engine::Ref<AdministradorCodigo> administradorCodigo;

    void awake() override;
    void onEnable() override;
    void start() override;

    void Aceptar();
    void Rechazar();
    // The index of the first accepted code equal to the field's text, ignoring the case of
    // ASCII letters (other characters must match byte for byte); -1 when none is.
    int Analizar(const engine::InputField& input) const;
    void VaciarCampoDeEntrada();
    void AclararCampoDeEntrada();

    static void reflect(engine::Reflector<AdministradorCodigo>& r);

private:
    void MostrarCodigo(const std::string& aceptado, const engine::Color& colorDelBoton);
    // The menu, or null after one error naming this object.
    EstadoMenu* Menu();
};
