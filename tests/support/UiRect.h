#pragma once
// A rectangle built in code, what the UI worlds' canvases are made of.
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace testsupport {

// A new object under `parent` with a rectangle anchored at the parent's centre, offset by position.
inline engine::RectTransform& rect(engine::Runtime& runtime, engine::Transform& parent,
                                   const std::string& name, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = runtime.createObject(name);
    object.transform().setParent(&parent, false);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

} // namespace testsupport
