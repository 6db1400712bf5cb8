#pragma once
// The menu's version label. Its text, "v" and the program's version, is written with the
// scene data; nothing changes it while the game runs.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RichText.h"

class AsignarVersionAutomaticamente : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> m_TMP_Text; // its own text, taken at creation

    void awake() override;
};
