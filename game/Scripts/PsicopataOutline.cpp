/*
 * Builds one silhouette outline per listed body part on the first enable, and from then on only
 * switches those same outlines on and off. The optional list records whether that build has
 * happened, so both enable and disable test it first.
 */
#include "Scripts/PsicopataOutline.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

namespace {

const engine::Color kColorSilueta{1.0f, 1.0f, 1.0f, 0.32941177f};

} // namespace

void PsicopataOutline::onEnable() {
    if (!outlines) {
        crear_outlines();
        return;
    }
    for (const engine::Ref<engine::Outline>& outline : *outlines) {
        if (outline) outline->setEnabled(true);
    }
}

void PsicopataOutline::onDisable() {
    if (!outlines) return;
    for (const engine::Ref<engine::Outline>& outline : *outlines) {
        if (outline) outline->setEnabled(false);
    }
}

void PsicopataOutline::crear_outlines() {
    // The list exists from here on even if no part yields an outline, so later enables never build
    // twice.
    outlines.emplace();
    for (const engine::Ref<engine::Renderer>& renderer : elementosOutline) {
        if (!renderer) continue;
        engine::GameObject& parte = renderer->gameObject();
        // An outline finds its renderers when it wakes, which needs its object active.
        const bool inactivo = !parte.activeSelf();
        if (inactivo) parte.setActive(true);
        auto& outline = parte.addComponent<engine::Outline>();
        outline.setOutlineColor(kColorSilueta);
        outline.setOutlineMode(engine::Outline::Mode::SilhouetteOnly);
        outlines->emplace_back(&outline);
        // Puts a part that was hidden back as it was, so building the outlines does not reveal it.
        if (inactivo) parte.setActive(false);
    }
}

void PsicopataOutline::reflect(engine::Reflector<PsicopataOutline>& r) {
    r.field("elementosOutline", &PsicopataOutline::elementosOutline);
}
