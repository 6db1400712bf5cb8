#pragma once
// Sits beside a text on the screen with its Spanish and English wording and size, and
// shows the language manager's current one when enabled and whenever the manager asks.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <string>

class TextoTraductor : public engine::Behaviour {
public:
    engine::Ref<engine::Text> m_LegacyText;
    engine::Ref<engine::RichText> m_TMP_Text;
    bool tamañoDecimal = false; // the sizes are fractional: use the float ones
    std::string TextoEspañol;
    int tamaño_Esp = 0;
    float tamaño_Esp_F = 0.0f;
    std::string TextoIngles;
    int tamaño_Ing = 0;
    float tamaño_Ing_F = 0.0f;

    float Tamaño_Esp() const { return tamañoDecimal ? tamaño_Esp_F : float(tamaño_Esp); }
    float Tamaño_Ing() const { return tamañoDecimal ? tamaño_Ing_F : float(tamaño_Ing); }

    void awake() override;
    void onEnable() override;

    void InicializarTexto();
    // Writes into the plain text element if there is one, else into the rich one.
    void SetTextAndFontSize(const std::string& text, float fontSize);

    static void reflect(engine::Reflector<TextoTraductor>& r);
};
