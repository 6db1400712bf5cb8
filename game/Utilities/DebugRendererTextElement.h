#pragma once
// One line of the on-screen log overlay: a rich text that slides in and out.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vesk {

class DebugRendererTextElement : public engine::Behaviour {
public:
    engine::RectTransform* TextRect() const;

    void SetText(const std::string& text);
    void SetColor(engine::Color color);
    // Both run on real time, so a line moves while the game is paused.
    engine::Sequence AnimateEnter();
    // Stops whatever still moves the line first.
    engine::Sequence AnimateExit();

    static void reflect(engine::Reflector<DebugRendererTextElement>& r);

private:
    engine::Ref<engine::RichText> m_Text;
};

} // namespace Vesk
