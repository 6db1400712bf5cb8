#include "engine/input/Replay.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, TouchPhase>, 4> kPhases = {{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"ended", TouchPhase::Ended},
    {"canceled", TouchPhase::Canceled},
}};
// In the order of InputEvent::Type.
constexpr std::array<std::string_view, 7> kKinds = {"press",     "release", "axis", "mouse",
                                                    "mouseMove", "touch",   "text"};

// Decodes a required field: an absent one fails instead of giving the default V{}. The context
// gets the name before the first check, so that both a missing and a malformed value are reported
// under it.
template <class V> V read(const Json& event, std::string_view field, LoadContext& context) {
    context.field = field;
    if (!event.contains(context.field)) context.fail("missing");
    V value{};
    Codec<V>::read(event[context.field], value, context);
    return value;
}

// The bound holds per component and is inclusive: [10000, -10000] passes, [10000.5, 0] fails.
Vector2 readPixels(const Json& event, std::string_view field, LoadContext& context) {
    auto pixels = read<Vector2>(event, field, context);
    if (std::abs(pixels.x) > kMaxReplayPixels || std::abs(pixels.y) > kMaxReplayPixels)
        context.fail(fmt::format("a pointer position or movement lies within ±{} pixels", kMaxReplayPixels));
    return pixels;
}

int readKey(const Json& event, std::string_view field, LoadContext& context) {
    auto name = read<std::string>(event, field, context);
    int key = keyCode(name);
    if (key < 0) context.fail(fmt::format("unknown key \"{}\"", name));
    return key;
}

// Printable text: the reader has checked it is UTF-8, so a control character is one byte below
// 0x20, DEL, or a C1 control (U+0080 to U+009F, 0xC2 then 0x80 to 0x9F).
bool printable(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return false;
    }
    return true;
}

std::string readText(const Json& event, std::string_view field, LoadContext& context) {
    auto text = read<std::string>(event, field, context);
    if (text.empty()) context.fail("a text cannot be empty");
    if (!printable(text)) context.fail("a text holds printable characters only (no control characters)");
    return text;
}

InputEvent readEvent(const Json& json, LoadContext& context) {
    if (!json.is_object()) context.fail("expected an object");
    InputEvent event;
    event.time = read<double>(json, "time", context);
    if (event.time < 0.0) context.fail("a time cannot be negative");

    constexpr std::array<std::string_view, 4> kOtherFields = {"time", "value", "phase", "position"};
    std::vector<InputEvent::Type> kinds;
    for (auto& [name, value] : json.items()) {
        context.field = name;
        auto kind = std::find(kKinds.begin(), kKinds.end(), name);
        if (kind != kKinds.end())
            kinds.push_back(InputEvent::Type(kind - kKinds.begin()));
        else if (std::find(kOtherFields.begin(), kOtherFields.end(), name) == kOtherFields.end())
            context.fail("unknown field");
    }
    context.field.clear();
    if (kinds.size() != 1)
        context.fail(fmt::format("an event has exactly one of {}", fmt::join(kKinds, ", ")));
    event.type = kinds.front();
    std::string_view field = kKinds[std::size_t(event.type)];

    switch (event.type) {
    case InputEvent::Type::Press:
    case InputEvent::Type::Release:
        event.key = readKey(json, field, context);
        break;
    case InputEvent::Type::Axis: {
        auto name = read<std::string>(json, field, context);
        auto axis = axisByName(name);
        if (!axis) context.fail(fmt::format("unknown axis \"{}\"", name));
        event.axis = *axis;
        event.value = read<float>(json, "value", context);
        if (event.value < -1.0f || event.value > 1.0f) context.fail("an axis value lies in [-1, 1]");
        break;
    }
    case InputEvent::Type::Mouse:
    case InputEvent::Type::MouseMove:
        event.position = readPixels(json, field, context);
        break;
    case InputEvent::Type::Touch: {
        event.fingerId = read<int>(json, field, context);
        if (event.fingerId < 0) context.fail("a finger id cannot be negative");
        auto phase = read<std::string>(json, "phase", context);
        auto found =
            std::find_if(kPhases.begin(), kPhases.end(), [&](const auto& p) { return p.first == phase; });
        if (found == kPhases.end()) context.fail(fmt::format("unknown phase \"{}\"", phase));
        event.phase = found->second;
        event.position = readPixels(json, "position", context);
        break;
    }
    case InputEvent::Type::Text:
        event.text = readText(json, field, context);
        break;
    }
    return event;
}

} // namespace

void InputEvent::applyTo(InputSnapshot& snapshot) const {
    switch (type) {
    case Type::Press:
        snapshot.press(key);
        break;
    case Type::Release:
        snapshot.release(key);
        break;
    case Type::Axis:
        snapshot.setAxis(axis, value);
        break;
    case Type::Mouse:
        snapshot.moveMouse(position);
        break;
    case Type::MouseMove:
        snapshot.addMouseDelta(position);
        break;
    case Type::Touch:
        if (phase == TouchPhase::Began)
            snapshot.touchDown(fingerId, position);
        else if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            snapshot.touchMove(fingerId, position);
        else
            snapshot.touchUp(fingerId, position, phase == TouchPhase::Canceled);
        break;
    case Type::Text:
        snapshot.type(text);
        break;
    }
}

std::optional<Replay> Replay::load(const std::filesystem::path& file) {
    LoadContext context(file.string());
    try {
        Json json = readJsonFile(file);
        if (!json.is_object()) context.fail("expected an object with \"events\"");
        for (auto& [name, value] : json.items()) {
            context.field = name;
            if (name != "events" && name != "touchSupported" && name != "seed") context.fail("unknown field");
        }
        Replay replay;
        if (json.contains("touchSupported"))
            replay.touchSupported = read<bool>(json, "touchSupported", context);
        // An absent seed stays empty, which a caller can tell from a seed of 0.
        if (json.contains("seed")) replay.seed = read<std::uint32_t>(json, "seed", context);
        context.field = "events";
        if (!json.contains("events") || !json["events"].is_array()) context.fail("expected a list of events");
        const Json& events = json["events"];
        for (std::size_t i = 0; i < events.size(); ++i) {
            context.object = fmt::format("events[{}]", i);
            replay.events.push_back(readEvent(events[i], context));
        }
        // ScriptedInput stops at the first event still in the future, so the list must ascend in
        // time. Stability keeps file order within one time: times 2, 1, 1 become 1, 1, 2 with the
        // two 1s in the order written.
        std::stable_sort(replay.events.begin(), replay.events.end(),
                         [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
        return replay;
    } catch (const LoadError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

} // namespace engine
