/*
 * Builds the popup from its prefab, animates it in, and later animates it out and destroys it.
 * Show starts the background fade, the panel scaling and an endless pulse on the text; Close
 * replaces the first two with their reverse and ends the pulse when the tree is destroyed. The
 * completion of the background fade triggers that destruction, so it has to be the last animation
 * to finish.
 */
#include "Services/ConnectivityErrorPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

bool ConnectivityErrorPopup::CheckTemplate() {
    if (engine::Resources::load<engine::Prefab>(PREFAB_NAME)) return true;
    engine::Log::error("No existe ningun `Prefabs/ConnectivityErrorPopup` en /Resources");
    return false;
}

engine::Ref<ConnectivityErrorPopup> ConnectivityErrorPopup::Show() {
    auto prefab = engine::Resources::load<engine::Prefab>(PREFAB_NAME);
    engine::GameObject* root = prefab ? engine::instantiate(*prefab) : nullptr;
    if (!root) return nullptr;
    // Applied to the prefab's root, because the popup component may sit on a child.
    root->runtime().dontDestroyOnLoad(*root);
    auto* popup = root->getComponentInChildren<ConnectivityErrorPopup>(true);
    if (!popup) return nullptr;

    if (popup->bgCanvasGroup) engine::tween::fade(*popup->bgCanvasGroup, 1.0f, 0.5f).setUpdate(true);
    if (popup->panel) {
        engine::Transform& panel = popup->panel->transform();
        // Zero scale hides the panel through the 0.3 s delay. It settles at 0.3 + 0.7 = 1.0 s,
        // after the 0.5 s background fade.
        panel.setLocalScale({0.0f, 0.0f, 0.0f});
        engine::tween::scale(panel, {1.0f, 1.0f, 0.0f}, 0.7f)
            .setDelay(0.3f)
            .setEase(engine::Ease::InOutElastic)
            .setUpdate(true);
    }
    if (popup->reconnectingText) {
        // Loops without end, so it stops only when its tween is killed.
        engine::tween::scale(popup->reconnectingText->transform(), {1.1f, 1.1f, 1.1f}, 0.5f)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setUpdate(true);
    }
    return popup;
}

void ConnectivityErrorPopup::Close() {
    // The callback runs later, when the popup may already be gone; the Ref lets it notice that and
    // do nothing.
    engine::Ref<ConnectivityErrorPopup> self = this;
    auto destroyTree = [self] {
        if (!self) return;
        // The tweens go before their targets, so none is left driving a destroyed object.
        if (self->panel) engine::Tween::kill(&self->panel->transform());
        if (self->bgCanvasGroup) engine::Tween::kill(self->bgCanvasGroup.get());
        if (self->reconnectingText) engine::Tween::kill(&self->reconnectingText->transform());
        engine::Transform* parent = self->transform().parent();
        // Removes one level above the popup when there is a parent, otherwise the popup's own
        // object.
        engine::destroy(parent ? parent->gameObject() : self->gameObject());
    };
    if (panel) {
        engine::Tween::kill(&panel->transform());
        engine::tween::scale(panel->transform(), {0.0f, 0.0f, 0.0f}, 0.5f)
            .setEase(engine::Ease::InCirc)
            .setUpdate(true);
    }
    if (!bgCanvasGroup) {
        // With no fade to wait for, the tree goes at once and the panel's shrinking is cut short.
        destroyTree();
        return;
    }
    engine::Tween::kill(bgCanvasGroup.get());
    // Ends at 0.4 + 0.5 = 0.9 s, after the panel's 0.5 s shrink, so the panel is gone from sight
    // before the tree is destroyed.
    engine::tween::fade(*bgCanvasGroup, 0.0f, 0.5f).setDelay(0.4f).setUpdate(true).onComplete(destroyTree);
}

void ConnectivityErrorPopup::reflect(engine::Reflector<ConnectivityErrorPopup>& r) {
    r.field("bgCanvasGroup", &ConnectivityErrorPopup::bgCanvasGroup)
        .field("panel", &ConnectivityErrorPopup::panel)
        .field("reconnectingText", &ConnectivityErrorPopup::reconnectingText);
}
