#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// A name's place is its key code, so the order matters: "a" is 0, "space" 36 and "mouse 0" 69. The
// three mouse names must stay together and in order, because mouseButtonKey adds the button number
// to the first.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "a",         "b",      "c",      "d",          "e",           "f",         "g",          "h",
    "i",         "j",      "k",      "l",          "m",           "n",         "o",          "p",
    "q",         "r",      "s",      "t",          "u",           "v",         "w",          "x",
    "y",         "z",      "0",      "1",          "2",           "3",         "4",          "5",
    "6",         "7",      "8",      "9",          "space",       "return",    "escape",     "backspace",
    "tab",       "delete", "insert", "home",       "end",         "page up",   "page down",  "up",
    "down",      "left",   "right",  "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
    "right alt", "f1",     "f2",     "f3",         "f4",          "f5",        "f6",         "f7",
    "f8",        "f9",     "f10",    "f11",        "f12",         "mouse 0",   "mouse 1",    "mouse 2",
};
// In the order of the Axis enum, as axisByName casts the place it finds to Axis: "Mouse X" at 2 is
// Axis::MouseX.
constexpr std::array<std::string_view, kAxisCount> kAxisNames = {"Horizontal", "Vertical", "Mouse X",
                                                                 "Mouse Y"};

InputSystem& system() {
    return Runtime::current().system<InputSystem>();
}

using KeyState = bool (InputSnapshot::*)(int) const;

// A state of the named key; false after reporting an unknown name.
bool readKey(std::string_view name, KeyState state) {
    auto& input = system();
    int code = keyCode(name);
    if (code < 0) input.reportUnknown("key", name);
    // The code is tested first because the snapshot indexes its bits without a range check, and -1
    // must not reach it.
    return code >= 0 && (input.snapshot().*state)(code);
}

// Button 1 gives "mouse 1". Button 3 gives "mouse 3", which is not in the table, so it is reported
// as an unknown key and reads false.
std::string buttonName(int button) {
    return fmt::format("mouse {}", button);
}

std::optional<Axis> axis(InputSystem& input, std::string_view name) {
    auto found = axisByName(name);
    if (!found) input.reportUnknown("axis", name);
    return found;
}

} // namespace

int keyCode(std::string_view name) {
    // Matches the whole name, case included: "A" is not "a" and gives -1.
    auto it = std::find(kKeyNames.begin(), kKeyNames.end(), name);
    return it == kKeyNames.end() ? -1 : int(it - kKeyNames.begin());
}

int mouseButtonKey(int button) {
    return button >= 0 && button < 3 ? keyCode("mouse 0") + button : -1;
}

std::optional<Axis> axisByName(std::string_view name) {
    auto it = std::find(kAxisNames.begin(), kAxisNames.end(), name);
    if (it == kAxisNames.end()) return std::nullopt;
    return Axis(it - kAxisNames.begin());
}

bool Input::getKey(std::string_view name) {
    return readKey(name, &InputSnapshot::held);
}
bool Input::getKeyDown(std::string_view name) {
    return readKey(name, &InputSnapshot::down);
}
bool Input::getKeyUp(std::string_view name) {
    return readKey(name, &InputSnapshot::up);
}
bool Input::getMouseButton(int button) {
    // The temporary string lives until the call returns, so the view of it stays valid.
    return readKey(buttonName(button), &InputSnapshot::held);
}
bool Input::getMouseButtonDown(int button) {
    return readKey(buttonName(button), &InputSnapshot::down);
}
bool Input::getMouseButtonUp(int button) {
    return readKey(buttonName(button), &InputSnapshot::up);
}

float Input::getAxis(std::string_view name) {
    auto& input = system();
    auto a = axis(input, name);
    return a ? input.axis(*a) : 0.0f;
}
float Input::getAxisRaw(std::string_view name) {
    auto& input = system();
    auto a = axis(input, name);
    return a ? input.axisRaw(*a) : 0.0f;
}

// Reads (0, 0, 0) until a backend reports a place; z stays 0 after that too.
Vector3 Input::mousePosition() {
    return Vector3(system().snapshot().mousePosition(), 0.0f);
}

int Input::touchCount() {
    auto& input = system();
    int count = int(input.snapshot().touches().size());
    return input.multiTouchEnabled ? count : std::min(count, 1);
}
Touch Input::getTouch(int index) {
    auto& input = system();
    if (index < 0 || index >= touchCount()) {
        Log::error(
            fmt::format("Input::getTouch: index {} is out of range ({} touches)", index, touchCount()));
        return {};
    }
    return input.snapshot().touches()[std::size_t(index)];
}
bool Input::touchSupported() {
    auto* backend = system().backend();
    return backend && backend->touchSupported();
}
bool Input::multiTouchEnabled() {
    return system().multiTouchEnabled;
}
void Input::setMultiTouchEnabled(bool enabled) {
    system().multiTouchEnabled = enabled;
}
const std::string& Input::typedText() {
    return system().snapshot().typedText();
}
const std::string& Input::compositionText() {
    return system().snapshot().composition();
}

CursorLockMode Cursor::lockState() {
    return system().lockState;
}
void Cursor::setLockState(CursorLockMode mode) {
    system().lockState = mode;
}
bool Cursor::visible() {
    return system().cursorVisible;
}
void Cursor::setVisible(bool visible) {
    system().cursorVisible = visible;
}

int Screen::width() {
    return system().screen.width;
}
int Screen::height() {
    return system().screen.height;
}
float Screen::dpi() {
    return system().screen.dpi;
}
void Screen::setResolution(int width, int height, float dpi) {
    system().screen = {width, height, dpi};
}

} // namespace engine
