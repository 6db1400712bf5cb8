/*
 * Choosing a card first dims and unticks every card, then lights the chosen one and writes its
 * index to the field and to the player preferences. Showing the panel takes the same path with the
 * stored index, or 0 when none is stored.
 */
#include "Scripts/UI/SelectorDeSkins.h"

#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Fields.h"

void SelectorDeSkins::awake() {
    Instance = this;
}

void SelectorDeSkins::onEnable() {
    SeleccionarSkin(engine::PlayerPrefs::getInt(PlayerPrefsKeys::SKIN_SELECCIONADA, 0));
}

void SelectorDeSkins::SeleccionarSkin(int index) {
    // Checked before anything is dimmed: with three cards, a stored 3 returns here and the marks
    // stay as they were.
    if (index < 0 || index >= int(uiSkins.size())) return;
    for (UISkin& skin : uiSkins) {
        if (skin.cg) skin.cg->alpha = 0.5f;
        if (skin.tick) skin.tick->setActive(false);
    }
    UISkin& elegida = uiSkins[index];
    if (elegida.cg) elegida.cg->alpha = 1.0f;
    if (elegida.tick) elegida.tick->setActive(true);
    skinSeleccionada = index;
    engine::PlayerPrefs::setInt(PlayerPrefsKeys::SKIN_SELECCIONADA, index);
}

void SelectorDeSkins::UISkin::reflect(engine::Reflector<UISkin>& r) {
    r.field("name", &UISkin::name).field("cg", &UISkin::cg).field("tick", &UISkin::tick);
}

void SelectorDeSkins::reflect(engine::Reflector<SelectorDeSkins>& r) {
    r.field("uiSkins", &SelectorDeSkins::uiSkins)
        .field("skinSeleccionada", &SelectorDeSkins::skinSeleccionada)
        .method("SeleccionarSkin", &SelectorDeSkins::SeleccionarSkin);
}
