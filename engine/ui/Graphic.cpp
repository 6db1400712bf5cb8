/*
 * Keeps a graphic listed with the EventSystem while it is enabled, and gives access to its
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::reflect(Reflector<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::awake() {
    m_rect = &RectTransform::ensure(gameObject());
}
void Graphic::onEnable() {
    gameObject().runtime().system<EventSystem>().addGraphic(*this);
}
void Graphic::onDisable() {
    // The service may be absent here; then there is no list to leave.
    if (EventSystem* events = gameObject().runtime().findSystem<EventSystem>()) events->removeGraphic(*this);
}

RectTransform* Graphic::rectTransform() const {
    // Looked up on demand for callers that come before awake(); null if the object has none.
    if (!m_rect) m_rect = getComponent<RectTransform>();
    return m_rect.get();
}

} // namespace engine
