#pragma once
// The skins panel: one card per skin of the killer. Each time it is shown it marks the stored
// choice; a card chosen is marked and stored at once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"

#include <vector>

class SelectorDeSkins : public engine::Behaviour {
public:
    struct UISkin {
        engine::Ref<engine::RichText> name;   // the card's title
        engine::Ref<engine::CanvasGroup> cg;  // the card's transparency: 1 chosen, 0.5 not
        engine::Ref<engine::GameObject> tick; // shown on the chosen card

        static void reflect(engine::Reflector<UISkin>& r);
    };

    std::vector<UISkin> uiSkins;
    int skinSeleccionada = -1;

    static inline engine::Ref<SelectorDeSkins> Instance;

    void awake() override;
    void onEnable() override;

    // Marks that card and stores it; an index outside the cards changes nothing.
    void SeleccionarSkin(int index);

    static void reflect(engine::Reflector<SelectorDeSkins>& r);
};
