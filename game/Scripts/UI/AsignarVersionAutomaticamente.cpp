/*
 * Keeps the text component of its own object for later use.
 */
#include "Scripts/UI/AsignarVersionAutomaticamente.h"

#include "engine/core/GameObject.h"

void AsignarVersionAutomaticamente::awake() {
    m_TMP_Text = getComponent<engine::RichText>();
}
