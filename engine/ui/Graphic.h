#pragma once
// Something a canvas draws: a colour, and whether pointers hit its rectangle. A disabled
// graphic is neither drawn nor hit. It needs a RectTransform, which it adds if missing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

template <class T> class Reflector;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<Graphic>& r);

protected:
    Graphic() = default;

private:
    mutable Ref<RectTransform> m_rect;
};

} // namespace engine
