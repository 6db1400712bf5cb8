/*
 * Builds an animator controller from a JSON asset, turning the names in it into indices and
 * refusing data that does not fit together. The load runs top down: parameters first, then each
 * layer with its states, then the transitions and their conditions, which look up what was read
 * before them. Names are matched through Animator::stringToHash, so the two find functions serve
 * both the lookups and the duplicate checks. A problem found on the way is raised as a LoadError
 * and caught in loadAsset, which logs it and gives back null, so a caller gets a complete
 * controller or none.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/DataReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Reads one parameter; index counts from 0 but messages count from 1, so the first entry is
// reported as "parameter 1".
AnimatorControllerParameter readParameter(const Json& node, std::size_t index, LoadContext& context) {
    DataReader r(node, context, fmt::format("parameter {}", index + 1), {"name", "type", "default"});
    AnimatorControllerParameter p;
    r.required("name", p.name);
    p.nameHash = Animator::stringToHash(p.name);
    std::string type;
    r.required("type", type);
    if (type == "float")
        p.type = ParameterType::Float;
    else if (type == "int")
        p.type = ParameterType::Int;
    else if (type == "bool")
        p.type = ParameterType::Bool;
    else if (type == "trigger")
        p.type = ParameterType::Trigger;
    else
        r.fail("type", fmt::format("unknown type '{}': use int, float, bool or trigger", type));
    // The type must be settled before this point, as it selects which member of defaultValue is
    // filled. Triggers share the b member with bools.
    if (p.type == ParameterType::Float)
        r.optional("default", p.defaultValue.f);
    else if (p.type == ParameterType::Int)
        r.optional("default", p.defaultValue.i);
    else
        r.optional("default", p.defaultValue.b);
    return p;
}

// Resolves the parameter name to its index in the controller, so the controller's parameters must
// already be loaded. The parameter's type then decides which modes are accepted and whether a
// threshold is needed.
AnimatorCondition readCondition(const Json& node, const std::string& object,
                                const AnimatorController& controller, LoadContext& context) {
    DataReader r(node, context, object, {"parameter", "mode", "threshold"});
    AnimatorCondition c;
    std::string name, mode;
    r.required("parameter", name);
    c.parameter = controller.findParameter(Animator::stringToHash(name));
    // Relies on fail not returning: the index is used just below, and -1 cast to std::size_t would
    // reach far outside the list.
    if (c.parameter < 0) r.fail("parameter", fmt::format("no parameter named '{}'", name));
    ParameterType type = controller.parameters()[std::size_t(c.parameter)].type;
    bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    r.required("mode", mode);
    // Whether the mode suits the parameter's type: if and ifNot take bools and triggers, greater
    // and less take ints and floats, equals and notEqual take ints alone. For example, "equals" on
    // a float parameter leaves this false and is refused.
    bool fits = false;
    if (mode == "if" || mode == "ifNot") {
        c.mode = mode == "if" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
        fits = flag;
    } else if (mode == "greater" || mode == "less") {
        c.mode = mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
        fits = !flag;
    } else if (mode == "equals" || mode == "notEqual") {
        c.mode = mode == "equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
        fits = type == ParameterType::Int;
    } else {
        r.fail("mode",
               fmt::format("unknown mode '{}': use if, ifNot, greater, less, equals or notEqual", mode));
    }
    if (!fits) r.fail("mode", fmt::format("'{}' does not apply to the parameter '{}'", mode, name));
    if (flag && r.has("threshold")) r.fail("threshold", "a bool or trigger condition takes no threshold");
    if (!flag) r.required("threshold", c.threshold);
    return c;
}

// Reads one transition of a state or of the layer's any-state list. The destination is stored as
// an index into layer.states, so the layer must hold all its states by now, and reordering them
// later would redirect the transition.
AnimatorStateTransition readTransition(const Json& node, const std::string& object,
                                       const AnimatorControllerLayer& layer,
                                       const AnimatorController& controller, bool fromAnyState,
                                       LoadContext& context) {
    // The lists are named variables because the operands of ?: cannot be braced lists. They differ
    // in canTransitionToSelf, which is listed for any-state transitions alone.
    std::initializer_list<const char*> keys = {"to", "conditions", "exitTime", "duration", "offset"};
    std::initializer_list<const char*> anyKeys = {"to",       "conditions", "exitTime",
                                                  "duration", "offset",     "canTransitionToSelf"};
    DataReader r(node, context, object, fromAnyState ? anyKeys : keys);
    AnimatorStateTransition t;
    std::string to;
    r.required("to", to);
    t.destination = layer.findState(Animator::stringToHash(to));
    if (t.destination < 0) r.fail("to", fmt::format("no state named '{}' in this layer", to));
    r.list("conditions", [&](const Json& c, std::size_t i) {
        t.conditions.push_back(
            readCondition(c, fmt::format("{}, condition {}", object, i + 1), controller, context));
    });
    // The presence of the key is what counts: "exitTime": 0 gives a transition with an exit time,
    // while leaving the key out gives one that goes by its conditions.
    t.hasExitTime = r.has("exitTime");
    r.optional("exitTime", t.exitTime);
    if (t.exitTime < 0.0f) r.fail("exitTime", "an exit time is not negative");
    // With neither, nothing would say when the transition is due. An exit time of 0 with no
    // conditions passes this check.
    if (!t.hasExitTime && t.conditions.empty())
        r.fail("to", "a transition needs a condition or an exit time");
    r.optional("duration", t.duration);
    if (t.duration < 0.0f) r.fail("duration", "a duration is not negative");
    r.optional("offset", t.offset);
    if (t.offset < 0.0f) r.fail("offset", "an offset is not negative");
    r.optional("canTransitionToSelf", t.canTransitionToSelf);
    return t;
}

// Reads a layer in two passes over "states", first the states themselves and then their
// transitions, with the any-state transitions last.
AnimatorControllerLayer readLayer(const Json& node, std::size_t index, const AnimatorController& controller,
                                  ResourceCache& cache, LoadContext& context) {
    DataReader r(node, context, fmt::format("layer {}", index + 1),
                 {"name", "weight", "defaultState", "states", "anyState"});
    AnimatorControllerLayer layer;
    r.optional("name", layer.name);
    r.optional("weight", layer.defaultWeight);
    // Set after the read so that it overrides the file: a first layer given a weight of 0.5 still
    // gets 1.
    if (index == 0) layer.defaultWeight = 1.0f;
    std::string where = layer.name.empty() ? fmt::format("layer {}", index + 1) : layer.name;
    // States first, so that transitions may name any of them.
    r.list("states", [&](const Json& s, std::size_t i) {
        DataReader state(s, context, fmt::format("{}/state {}", where, i + 1),
                         {"name", "clip", "speed", "transitions"});
        AnimatorState st;
        state.required("name", st.name);
        st.nameHash = Animator::stringToHash(st.name);
        // Tested before the state is added, or it would find itself. The test compares hashes,
        // since a later lookup by hash could reach only the first of two equal ones.
        if (layer.findState(st.nameHash) >= 0)
            state.fail("name", fmt::format("two states are named '{}'", st.name));
        std::string clip;
        state.optional("clip", clip);
        // A state without a clip is allowed and keeps a null clip.
        if (!clip.empty()) {
            // A clip's own load error is raised again through the state's reader, which ties it to
            // the state that asked for the clip. A null result is refused as well.
            try {
                st.clip = cache.load<AnimationClip>(clip);
            } catch (const LoadError& e) {
                state.fail("clip", e.what());
            }
            if (!st.clip) state.fail("clip", fmt::format("the clip '{}' could not be loaded", clip));
        }
        state.optional("speed", st.speed);
        // Zero passes: such a state holds its pose.
        if (st.speed < 0.0f) state.fail("speed", "a state's speed is not negative");
        layer.states.push_back(std::move(st));
    });
    if (layer.states.empty()) r.fail("states", "a layer needs at least one state");
    if (r.has("defaultState")) {
        std::string name;
        r.required("defaultState", name);
        layer.defaultState = layer.findState(Animator::stringToHash(name));
        if (layer.defaultState < 0) r.fail("defaultState", fmt::format("no state named '{}'", name));
    }
    // Entry i here is layer.states[i] because the first pass added one state per entry, in order.
    // The reference st stays valid as no state is added during this pass.
    r.list("states", [&](const Json& s, std::size_t i) {
        AnimatorState& st = layer.states[i];
        if (!s.contains("transitions")) return;
        DataReader state(s, context, where + "/" + st.name, {"name", "clip", "speed", "transitions"});
        state.list("transitions", [&](const Json& t, std::size_t k) {
            std::string object = fmt::format("{}/{}, transition {}", where, st.name, k + 1);
            st.transitions.push_back(readTransition(t, object, layer, controller, false, context));
        });
    });
    r.list("anyState", [&](const Json& t, std::size_t k) {
        std::string object = fmt::format("{}/any state, transition {}", where, k + 1);
        layer.anyStateTransitions.push_back(readTransition(t, object, layer, controller, true, context));
    });
    return layer;
}

} // namespace

// Gives the index of the first state with this hash, or -1. It also works on a partly filled
// layer, which the duplicate check in readLayer depends on.
int AnimatorControllerLayer::findState(int nameHash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) return int(i);
    }
    return -1;
}

int AnimatorController::findParameter(int nameHash) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].nameHash == nameHash) return int(i);
    }
    return -1;
}

// Gives null when the JSON cannot be read or its content is refused. The first error ends the
// load, and the partly filled controller is dropped with its shared pointer.
std::shared_ptr<AnimatorController> AnimatorController::loadAsset(ResourceCache& cache,
                                                                  const std::string& path) {
    std::optional<Json> json = cache.readJson(path);
    if (!json) return nullptr;
    LoadContext context(cache.file(path, ".json").string());
    auto controller = std::make_shared<AnimatorController>();
    try {
        DataReader r(*json, context, "", {"parameters", "layers"});
        // Parameters come before layers because readCondition looks them up in this same
        // controller while the layers are read.
        r.list("parameters", [&](const Json& node, std::size_t i) {
            AnimatorControllerParameter p = readParameter(node, i, context);
            if (controller->findParameter(p.nameHash) >= 0) {
                context.fail(fmt::format("two parameters are named '{}'", p.name));
            }
            controller->m_parameters.push_back(std::move(p));
        });
        r.list("layers", [&](const Json& node, std::size_t i) {
            controller->m_layers.push_back(readLayer(node, i, *controller, cache, context));
        });
        if (controller->m_layers.empty()) r.fail("layers", "a controller needs at least one layer");
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
    return controller;
}

} // namespace engine
