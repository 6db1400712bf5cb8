/*
 * Picks one of two stored wordings by the manager's idioma string and writes it, with its size,
 * into the text component found in awake. Enabling the object runs InicializarTexto, which has to
 * be called again for a later language change to show. Only "en" and "es" are handled, so another
 * value leaves the text unchanged.
 */
#include "Scripts/UI/TextoTraductor.h"

#include "Scripts/ManagerIdioma.h"

#include "engine/scene/Fields.h"

void TextoTraductor::awake() {
    m_LegacyText = getComponent<engine::Text>();
    m_TMP_Text = getComponent<engine::RichText>();
}

void TextoTraductor::onEnable() {
    InicializarTexto();
}

void TextoTraductor::InicializarTexto() {
    // Without a manager, or before it has chosen, the text stays as the data set it.
    ManagerIdioma* manager = ManagerIdioma::managerIdioma.get();
    if (!manager) return;
    if (manager->idioma == "en")
        SetTextAndFontSize(TextoIngles, Tamaño_Ing());
    else if (manager->idioma == "es")
        SetTextAndFontSize(TextoEspañol, Tamaño_Esp());
}

void TextoTraductor::SetTextAndFontSize(const std::string& text, float fontSize) {
    if (m_LegacyText) {
        m_LegacyText->text = text;
        // The plain text takes whole sizes, so 14.9 becomes 14; the rich text below keeps the
        // fraction.
        m_LegacyText->fontSize = int(fontSize); // toward zero
    } else if (m_TMP_Text) {
        m_TMP_Text->text = text;
        m_TMP_Text->fontSize = fontSize;
    }
}

void TextoTraductor::reflect(engine::Reflector<TextoTraductor>& r) {
    using T = TextoTraductor;
    r.field("tamañoDecimal", &T::tamañoDecimal)
        .field("TextoEspañol", &T::TextoEspañol)
        .field("tamaño_Esp", &T::tamaño_Esp)
        .field("tamaño_Esp_F", &T::tamaño_Esp_F)
        .field("TextoIngles", &T::TextoIngles)
        .field("tamaño_Ing", &T::tamaño_Ing)
        .field("tamaño_Ing_F", &T::tamaño_Ing_F);
}
