/*
 * Reads animation clips from JSON and samples their curves. loadAsset reads the length first, then
 * passes it to readEvent and readCurve, which check times against it. Any broken rule raises a
 * LoadError through the context or reader; loadAsset logs it and returns null, so a clip is handed
 * out whole or not at all. The checks made here are what evaluate relies on later.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/DataReader.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// There is no return after fail, so this depends on fail throwing; an unknown name ends the whole
// load.
AnimatedProperty propertyNamed(const std::string& name, LoadContext& context) {
    if (name == "localPosition") return AnimatedProperty::LocalPosition;
    if (name == "localRotation") return AnimatedProperty::LocalRotation;
    if (name == "localScale") return AnimatedProperty::LocalScale;
    context.fail(fmt::format("unknown property '{}': use localPosition, localRotation or localScale", name));
}

AnimationEvent readEvent(const Json& node, std::size_t index, float length, LoadContext& context) {
    // Messages count from 1, so index 0 is reported as "event 1".
    DataReader r(node, context, fmt::format("event {}", index + 1), {"time", "function", "arg"});
    AnimationEvent event;
    r.required("time", event.time);
    if (event.time < 0.0f || event.time > length) r.fail("time", "an event lies within the clip's length");
    r.required("function", event.function);
    if (event.function.empty()) r.fail("function", "an event names a method");
    if (r.has("arg")) event.arg = readMethodArg(r.at("arg"), context);
    return event;
}

AnimationCurve readCurve(const Json& node, std::size_t index, float length, LoadContext& context) {
    DataReader r(node, context, fmt::format("curve {}", index + 1), {"path", "property", "keys"});
    AnimationCurve curve;
    r.optional("path", curve.path);
    std::string property;
    r.required("property", property);
    curve.property = propertyNamed(property, context);
    if (!r.has("keys")) r.fail("keys", "a curve needs at least one key");
    r.list("keys", [&](const Json& keyNode, std::size_t k) {
        DataReader key(keyNode, context, fmt::format("curve {}, key {}", index + 1, k + 1),
                       {"time", "value"});
        float time = 0.0f;
        Vector3 value{0.0f};
        key.required("time", time);
        key.required("value", value);
        if (time < 0.0f || time > length) key.fail("time", "a key lies within the clip's length");
        // Strictly increasing times keep evaluate from dividing by zero between two equal keys.
        if (!curve.times.empty() && time <= curve.times.back())
            key.fail("time", "keys go in increasing time");
        curve.times.push_back(time);
        curve.values.push_back(value);
    });
    // Catches a list that is present but empty; evaluate reads front and back and needs at least
    // one key.
    if (curve.times.empty()) r.fail("keys", "a curve needs at least one key");
    return curve;
}

} // namespace

Vector3 AnimationCurve::evaluate(float time) const {
    // Finds the first key later than time, so a time exactly on a key starts the span after it.
    // With keys at 0, 1 and 3 and time 2, i is 2 and t is (2 - 1) / (3 - 1) = 0.5.
    auto after = std::upper_bound(times.begin(), times.end(), time);
    if (after == times.begin()) return values.front();
    if (after == times.end()) return values.back();
    std::size_t i = std::size_t(after - times.begin());
    float t = (time - times[i - 1]) / (times[i] - times[i - 1]);
    return math::lerp(values[i - 1], values[i], t);
}

std::shared_ptr<AnimationClip> AnimationClip::loadAsset(ResourceCache& cache, const std::string& path) {
    std::optional<Json> json = cache.readJson(path);
    if (!json) return nullptr;
    LoadContext context(cache.file(path, ".json").string());
    auto clip = std::make_shared<AnimationClip>();
    try {
        DataReader r(*json, context, "", {"length", "loop", "events", "curves"});
        r.required("length", clip->m_length);
        // Written as a negated comparison so that a NaN length is refused too.
        if (!(clip->m_length >= kMinLength))
            r.fail("length", fmt::format("a clip lasts at least {} s", kMinLength));
        r.optional("loop", clip->m_loop);
        r.list("events", [&](const Json& node, std::size_t i) {
            clip->m_events.push_back(readEvent(node, i, clip->m_length, context));
        });
        // Events at the same time keep the order they have in the file.
        std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        r.list("curves", [&](const Json& node, std::size_t i) {
            AnimationCurve curve = readCurve(node, i, clip->m_length, context);
            // The animator gives one slot to a path and property, so a second such curve would
            // overwrite the first.
            for (const AnimationCurve& other : clip->m_curves) {
                if (other.path == curve.path && other.property == curve.property) {
                    context.fail("two curves drive the same property of the same transform");
                }
            }
            // One curve with two differing values makes the clip not still for good; a clip
            // without curves stays still.
            clip->m_still =
                clip->m_still && std::all_of(curve.values.begin(), curve.values.end(),
                                             [&](const Vector3& v) { return v == curve.values[0]; });
            clip->m_curves.push_back(std::move(curve));
        });
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
    return clip;
}

} // namespace engine
