#pragma once
// The blocking popup of the connectivity watchdog: a dimmed background, a message panel that
// springs in and a pulsing "reconnecting" text, all on real time. It has no buttons: only the
// watchdog closes it, when the connection is back. Its template's root is kept across scene
// changes, so a scene loaded behind it cannot take it away while play stays paused.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class ConnectivityErrorPopup : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/ConnectivityErrorPopup";

    // Set in the template.
    engine::Ref<engine::CanvasGroup> bgCanvasGroup;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> reconnectingText;

    // Creates the popup at the top level and starts its entry; null without the template.
    static engine::Ref<ConnectivityErrorPopup> Show();
    // Logs the error once when the template cannot be loaded; true when it can.
    static bool CheckTemplate();
    // Starts the exit; at its end the template's whole tree is destroyed.
    void Close();

    static void reflect(engine::Reflector<ConnectivityErrorPopup>& r);
};
