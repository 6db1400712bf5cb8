/*
 * Takes the press camera from the pressed canvas, or null without a canvas.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/Canvas.h"

namespace engine {

Camera* PointerEventData::pressEventCamera() const {
    const Canvas* canvas = pointerPressRaycast.canvas.get();
    return canvas ? canvas->eventCamera() : nullptr;
}

} // namespace engine
