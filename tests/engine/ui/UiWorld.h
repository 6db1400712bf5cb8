#pragma once
// A runtime with scripted input (and an input method) and the UI types, helpers to build a
// canvas in code, and a probe that journals the pointer events it takes.
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/ComposingInput.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/UiRect.h"

#include <string>
#include <vector>

namespace uitest {

using namespace engine;

struct World : testsupport::TestRuntime {
    World() : TestRuntime("ui", SEXTAHORA_SOURCE_DIR "/tests/engine/ui/data") {
        registerUiTypes();
        auto scripted = std::make_unique<testsupport::ComposingInput>();
        input = scripted.get();
        runtime.system<InputSystem>().setBackend(std::move(scripted));
        Screen::setResolution(1280, 720, 96.0f);
    }

    EventSystem& events() { return runtime.system<EventSystem>(); }

    // An overlay canvas over the whole screen.
    Canvas& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& object = runtime.createObject(name);
        auto& canvas = object.addComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    // A rectangle centred on its parent's centre, offset by position.
    RectTransform& rect(Component& parent, const std::string& name, Vector2 position, Vector2 size) {
        return testsupport::rect(runtime, parent.transform(), name, position, size);
    }
    Image& image(Component& parent, const std::string& name, Vector2 position, Vector2 size) {
        return rect(parent, name, position, size).gameObject().addComponent<Image>();
    }

    // Input for the next frame.
    void touch(int finger, TouchPhase phase, Vector2 position) {
        input->add(InputEvent::touch(now(), finger, phase, position));
    }
    void mouse(Vector2 position) { input->add(InputEvent::mouse(now(), position)); }
    void press(const std::string& key) { input->add(InputEvent::press(now(), key)); }
    void release(const std::string& key) { input->add(InputEvent::release(now(), key)); }
    void type(const std::string& text) { input->add(InputEvent::typeText(now(), text)); }
    // What an input method composes in the next frame, after that frame's typed text.
    void compose(const std::string& text) { input->compose(text); }
    void frame() { runtime.frame(1.0f / 60.0f); }
    // A finger down at from, moved to each point in turn, one frame each, then lifted.
    void swipe(int finger, Vector2 from, const std::vector<Vector2>& through) {
        touch(finger, TouchPhase::Began, from);
        frame();
        Vector2 last = from;
        for (Vector2 point : through) {
            touch(finger, TouchPhase::Moved, point);
            frame();
            last = point;
        }
        touch(finger, TouchPhase::Ended, last);
        frame();
    }
    void tap(int finger, Vector2 at) { swipe(finger, at, {}); }

    std::string hitAt(Vector2 point) {
        events().refreshCanvases();
        GameObject* hit = events().raycast(point).gameObject.get();
        return hit ? hit->name() : "none";
    }

    double now() const { return runtime.clock().unscaledTime; }

    testsupport::ComposingInput* input = nullptr;
};

// Collects the probes' lines while it lives.
struct Journal {
    static inline std::vector<std::string>* active = nullptr;
    Journal() { active = &lines; }
    ~Journal() { active = nullptr; }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    static void note(const std::string& line) {
        if (active) active->push_back(line);
    }
    std::vector<std::string> lines;
};

// Journals "object:event" for every pointer event on the object, with the pointer id when
// it is a finger other than 0.
inline EventTrigger& probe(GameObject& object) {
    static const std::pair<EventTriggerType, const char*> kEvents[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "beginDrag"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "endDrag"},
    };
    auto& trigger = object.addComponent<EventTrigger>();
    for (auto [type, event] : kEvents) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        entry.callback.add([line = object.name() + ":" + event](PointerEventData& e) {
            Journal::note(e.pointerId > 0 ? line + "#" + std::to_string(e.pointerId) : line);
        });
        trigger.triggers.push_back(entry);
    }
    return trigger;
}

// Journals only presses, so that a press stops at it but drags and clicks pass it by.
class PressProbe : public Component, public IPointerDownHandler {
public:
    void onPointerDown(PointerEventData&) override { Journal::note(name() + ":down"); }
};

} // namespace uitest
