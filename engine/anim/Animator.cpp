/*
 * Plays an animator controller: steps the state machine of its layers, blends their clips and
 * writes the result to transforms. rebind resolves curve paths into numbered slots, and that
 * number indexes m_bindings, m_pose, m_from, m_to and m_written alike. evaluate then steps the
 * layers, which queues the events reached, samples them into m_pose and writes it. The queued
 * events come back through callEvent after the animators have posed. Because the controller can
 * change at any time, playState, evaluate and the parameter setters call ensureBound before
 * touching playback data.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

using ParameterType = AnimatorControllerParameterType;

namespace {

// A loop of instant transitions must not hang the frame.
constexpr int kMaxTransitionsPerStep = 8;

} // namespace

bool AnimatorStateInfo::isName(const std::string& name) const {
    // Names are compared by hash, so two names with the same hash count as equal.
    return Animator::stringToHash(name) == shortNameHash;
}

// The arithmetic is unsigned and wraps at 32 bits; the result is the same bits as an int, so ids
// may be negative. Reading bytes as unsigned char gives text beyond ASCII the same hash whether or
// not char is signed.
int Animator::stringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return int(hash);
}

void Animator::reflect(Reflector<Animator>& r) {
    // A controller assigned through the field does not go through setRuntimeAnimatorController;
    // ensureBound notices the difference at the next use.
    r.field("runtimeAnimatorController", &Animator::m_controller).field("speed", &Animator::speed);
}

// Lifecycle --------------------------------------------------------------------------------

void Animator::awake() {
    // Joins the system even while disabled, since the system itself skips animators that are not
    // active and enabled.
    gameObject().runtime().system<AnimationSystem>().add(*this);
    ensureBound();
}

void Animator::onEnable() {
    // Playback starts over only after the object itself was inactive. Switching just this
    // component off and on carries on where it stopped.
    if (!m_resetOnEnable) return;
    m_resetOnEnable = false;
    rebind();
}

void Animator::onDisable() {
    if (!gameObject().activeInHierarchy()) m_resetOnEnable = true;
}

void Animator::onDestroy() {
    // The system keeps plain pointers, so the animator must leave before it is gone.
    if (AnimationSystem* system = gameObject().runtime().findSystem<AnimationSystem>()) system->remove(*this);
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    // Rebinds even for the controller already set, which restarts its states and resets its
    // parameters.
    rebind();
}

void Animator::ensureBound() {
    // Compares addresses, so without a controller on either side nothing is done.
    if (m_bound != m_controller.get()) rebind();
}

void Animator::rebind() {
    // Must come first, while the old bindings exist: it puts the transforms back to their rest
    // values, which bindCurve then reads as the new ones. Otherwise a half-played pose would
    // become the rest pose.
    restorePose();
    m_bound = m_controller.get();
    m_bindings.clear();
    m_layerBindings.clear();
    // Shared by all layers, so that layers driving the same property of the same path blend into
    // one slot.
    BindingIndex known;
    for (std::size_t i = 0; m_bound && i < m_bound->layers().size(); ++i) {
        LayerBindings& bindings = m_layerBindings.emplace_back();
        for (const AnimatorState& state : m_bound->layers()[i].states) {
            std::vector<int>& curves = bindings.stateCurves.emplace_back();
            // The empty list added above stays, because stateCurves is indexed by state number.
            if (!state.clip) continue;
            for (const AnimationCurve& curve : state.clip->curves())
                curves.push_back(bindCurve(curve, *state.clip, known));
            bindings.bindings.insert(bindings.bindings.end(), curves.begin(), curves.end());
        }
        // States of a layer often drive the same slot. Duplicates are removed because blend would
        // otherwise apply its weight to that slot twice.
        std::sort(bindings.bindings.begin(), bindings.bindings.end());
        bindings.bindings.erase(std::unique(bindings.bindings.begin(), bindings.bindings.end()),
                                bindings.bindings.end());
    }
    m_pose.assign(m_bindings.size(), {});
    m_from.assign(m_bindings.size(), {});
    m_to.assign(m_bindings.size(), {});
    m_written.assign(m_bindings.size(), 0);
    resetPlayback();
}

int Animator::bindCurve(const AnimationCurve& curve, const AnimationClip& clip, BindingIndex& known) {
    // The candidate number is the size before the push below. With three bindings, a new pair gets
    // 3 and a known pair returns its old number.
    auto [it, added] = known.emplace(std::make_pair(curve.path, curve.property), int(m_bindings.size()));
    if (!added) return it->second;
    Transform* target = curve.path.empty() ? &transform() : transform().find(curve.path);
    PoseValue bound;
    if (target) {
        bound.vector =
            curve.property == AnimatedProperty::LocalScale ? target->localScale() : target->localPosition();
        bound.rotation = target->localRotation();
    } else {
        Log::warning(fmt::format("{}: the clip '{}' drives '{}', which is not below this object", name(),
                                 clip.path(), curve.path));
    }
    // A missing target still takes a slot, so curve numbers stay in line with the clip's curves;
    // writing skips it. The warning comes once per rebind for a path and property, not once a
    // frame.
    m_bindings.push_back({target, curve.property, bound});
    return it->second;
}

// Puts parameters back to their defaults, drops pending triggers and running transitions, and
// starts the layers in their default states. Without a controller both lists stay empty.
void Animator::resetPlayback() {
    m_idle = false;
    m_parameters.clear();
    m_layers.clear();
    if (!m_bound) return;
    for (const AnimatorControllerParameter& p : m_bound->parameters())
        m_parameters.push_back(p.defaultValue);
    for (const AnimatorControllerLayer& layer : m_bound->layers())
        m_layers.push_back({{layer.defaultState}});
}

// Parameters -------------------------------------------------------------------------------

namespace {
std::string describe(int hash, std::string_view name) {
    // A call made by id carries no name, so the message shows the hash instead.
    return name.empty() ? fmt::format("with hash {}", hash) : fmt::format("'{}'", name);
}
} // namespace

// Gives null after a warning when there is no controller, no such parameter or one of another
// type. orTrigger lets a bool lookup accept a trigger as well.
const AnimatorParameterValue* Animator::parameter(Key key, ParameterType type, bool orTrigger) const {
    if (!m_controller) {
        Log::warning(fmt::format("{}: the animator has no controller", name()));
        return nullptr;
    }
    int index = m_controller->findParameter(key.hash);
    if (index < 0) {
        Log::warning(
            fmt::format("{}: the animator has no parameter {}", name(), describe(key.hash, key.name)));
        return nullptr;
    }
    const AnimatorControllerParameter& p = m_controller->parameters()[std::size_t(index)];
    if (p.type != type && !(orTrigger && p.type == ParameterType::Trigger)) {
        Log::warning(
            fmt::format("{}: the parameter {} is of another type", name(), describe(key.hash, key.name)));
        return nullptr;
    }
    // Not bound yet (an object never active): the values are the defaults.
    return m_bound == m_controller.get() ? &m_parameters[std::size_t(index)] : &p.defaultValue;
}

AnimatorParameterValue* Animator::parameter(Key key, ParameterType type, bool orTrigger) {
    ensureBound(); // so the const lookup answers from m_parameters
    // A new value may make a transition due, so the next evaluate has to take the full path.
    m_idle = false;
    // After ensureBound the lookup points into m_parameters, not at the controller's default, so
    // the cast does not open the controller's own data to writing.
    return const_cast<AnimatorParameterValue*>(std::as_const(*this).parameter(key, type, orTrigger));
}

void Animator::setFloat(const std::string& name, float value) {
    // The name travels along for the warnings; the lookup itself goes by hash, as in the overload
    // that takes an id.
    if (auto* p = parameter({stringToHash(name), name}, ParameterType::Float)) p->f = value;
}
void Animator::setFloat(int id, float value) {
    if (auto* p = parameter({id, {}}, ParameterType::Float)) p->f = value;
}
void Animator::setInteger(const std::string& name, int value) {
    if (auto* p = parameter({stringToHash(name), name}, ParameterType::Int)) p->i = value;
}
void Animator::setInteger(int id, int value) {
    if (auto* p = parameter({id, {}}, ParameterType::Int)) p->i = value;
}
void Animator::setBool(const std::string& name, bool value) {
    if (auto* p = parameter({stringToHash(name), name}, ParameterType::Bool)) p->b = value;
}
void Animator::setBool(int id, bool value) {
    if (auto* p = parameter({id, {}}, ParameterType::Bool)) p->b = value;
}
void Animator::setTrigger(const std::string& name) {
    // A trigger uses the same b as a bool. It stays set until startTransition consumes it or
    // resetTrigger clears it, however many frames pass.
    if (auto* p = parameter({stringToHash(name), name}, ParameterType::Trigger)) p->b = true;
}
void Animator::setTrigger(int id) {
    if (auto* p = parameter({id, {}}, ParameterType::Trigger)) p->b = true;
}
void Animator::resetTrigger(const std::string& name) {
    if (auto* p = parameter({stringToHash(name), name}, ParameterType::Trigger)) p->b = false;
}
void Animator::resetTrigger(int id) {
    if (auto* p = parameter({id, {}}, ParameterType::Trigger)) p->b = false;
}

float Animator::getFloat(const std::string& name) const {
    // Reading does not bind the controller, and a failed lookup yields zero after its warning.
    const auto* p = parameter({stringToHash(name), name}, ParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::getFloat(int id) const {
    const auto* p = parameter({id, {}}, ParameterType::Float);
    return p ? p->f : 0.0f;
}
int Animator::getInteger(const std::string& name) const {
    const auto* p = parameter({stringToHash(name), name}, ParameterType::Int);
    return p ? p->i : 0;
}
int Animator::getInteger(int id) const {
    const auto* p = parameter({id, {}}, ParameterType::Int);
    return p ? p->i : 0;
}
bool Animator::getBool(const std::string& name) const {
    // Passing true lets a trigger be read here, showing whether it is still pending.
    const auto* p = parameter({stringToHash(name), name}, ParameterType::Bool, true);
    return p && p->b;
}
bool Animator::getBool(int id) const {
    const auto* p = parameter({id, {}}, ParameterType::Bool, true);
    return p && p->b;
}

// States -----------------------------------------------------------------------------------

void Animator::play(const std::string& stateName, int layer, float normalizedTime) {
    playState({stringToHash(stateName), stateName}, layer, normalizedTime);
}
void Animator::play(int stateNameHash, int layer, float normalizedTime) {
    playState({stateNameHash, {}}, layer, normalizedTime);
}

void Animator::playState(Key key, int layer, float normalizedTime) {
    ensureBound();
    if (!m_bound) {
        Log::warning(fmt::format("{}: the animator has no controller", name()));
        return;
    }
    const auto& layers = m_bound->layers();
    int state = -1;
    if (layer >= 0) {
        // A layer beyond the last leaves state at -1 and ends in the warning below.
        if (layer < int(layers.size())) state = layers[std::size_t(layer)].findState(key.hash);
    } else {
        // A negative layer means the first one that has the state; the loop leaves layer at that
        // index for the code below.
        for (layer = 0; layer < int(layers.size()); ++layer) {
            if ((state = layers[std::size_t(layer)].findState(key.hash)) >= 0) break;
        }
    }
    if (state < 0) {
        Log::warning(fmt::format("{}: the animator has no state {}", name(), describe(key.hash, key.name)));
        return;
    }
    m_idle = false;
    LayerPlayback& playback = m_layers[std::size_t(layer)];
    // A running transition is dropped, even when the state asked for turns out to be the current
    // one.
    playback.next = {};
    // Without a given time, a state already playing goes on undisturbed and another one starts at
    // 0.
    if (normalizedTime == kKeepTime) {
        if (playback.current.state == state) return;
        normalizedTime = 0.0f;
    }
    double length = layers[std::size_t(layer)].states[std::size_t(state)].length();
    // The time is given as a share of the state's length: 0.5 of a 2 s state starts at 1 s.
    // Negative shares start at 0. Marking it fresh lets an event exactly at the start fire.
    playback.current = {state, std::max(0.0, double(normalizedTime)) * length, true};
}

bool Animator::isInTransition(int layer) const {
    if (!m_controller || layer < 0 || layer >= int(m_controller->layers().size())) {
        Log::warning(fmt::format("{}: the animator has no layer {}", name(), layer));
        return false;
    }
    // Before binding, m_layers does not belong to this controller, so the answer is no.
    return m_bound == m_controller.get() && m_layers[std::size_t(layer)].next.state >= 0;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
    if (!m_controller || layer < 0 || layer >= int(m_controller->layers().size())) {
        Log::warning(fmt::format("{}: the animator has no layer {}", name(), layer));
        return {};
    }
    const AnimatorControllerLayer& info = m_controller->layers()[std::size_t(layer)];
    // An animator not yet bound reports its layer's default state. During a transition the state
    // being left is reported until the blend is over.
    StatePlayback playing{info.defaultState};
    if (m_bound == m_controller.get()) playing = m_layers[std::size_t(layer)].current;
    const AnimatorState& state = info.states[std::size_t(playing.state)];
    // Whole loops are counted in the normalized time: 3 s into a 2 s state gives 1.5.
    return {state.nameHash, float(playing.time / state.length()), state.length()};
}

// Evaluation -------------------------------------------------------------------------------

void Animator::evaluate(double seconds, Events& fired) {
    ensureBound();
    if (!m_bound) return;
    // A negative speed holds the animator still rather than playing it backwards.
    double step = seconds * std::max(0.0f, speed);
    // Idle means the pose and the events cannot change by time alone. A transform moved from
    // elsewhere ends the shortcut, so that the pose is written again.
    if (m_idle && poseKept()) {
        // What stepLayer would do with no transition due: move the time on.
        for (std::size_t i = 0; i < m_layers.size(); ++i) {
            StatePlayback& playing = m_layers[i].current;
            playing.time += step * m_bound->layers()[i].states[std::size_t(playing.state)].speed;
        }
        return;
    }
    // Layers step in order and share the parameters, so a trigger consumed by layer 0 is no longer
    // set for layer 1.
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        stepLayer(i, step, fired);
    // Blending starts from the rest values each frame; starting from the last pose would pile
    // weighted layers up.
    for (std::size_t b = 0; b < m_bindings.size(); ++b)
        m_pose[b] = m_bindings[b].bound;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        sampleLayer(i);
    writePose();
    m_idle = canIdle();
}

bool Animator::canIdle() const {
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (!layerCanIdle(i)) return false;
    }
    return true;
}

bool Animator::layerCanIdle(std::size_t index) const {
    const AnimatorControllerLayer& layer = m_bound->layers()[index];
    const LayerPlayback& playback = m_layers[index];
    // A blend under way changes the pose from frame to frame.
    if (playback.next.state >= 0) return false;
    const AnimatorState& state = layer.states[std::size_t(playback.current.state)];
    // A transition whose conditions hold is taken now or at its exit time.
    for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
        // Leaves out the same transitions to self that dueTransition skips; otherwise they would
        // keep the layer busy for nothing.
        bool ignored = !t.canTransitionToSelf && t.destination == playback.current.state;
        if (!ignored && conditionsHold(t)) return false;
    }
    for (const AnimatorStateTransition& t : state.transitions) {
        // This blocks idling even when the exit time is far off, since the shortcut does not look
        // for exit times. A transition without conditions holds at all times, so its state does
        // not idle. Where conditions fail, they can change only through a parameter, and the
        // setters clear m_idle.
        if (conditionsHold(t)) return false;
    }
    const AnimationClip* clip = state.clip.get();
    if (!clip || state.speed == 0.0f) return true;
    // Past the end of a clip that does not loop, no event is left, as they lie within its length,
    // and the curves hold their last values.
    bool finished = !clip->isLooping() && playback.current.time >= clip->length();
    bool silent = clip->events().empty() || finished;
    // The pose also stands still if the clip has one value per curve, or if the layer has no
    // weight or nothing to drive.
    bool posed =
        finished || clip->isStill() || layer.defaultWeight <= 0.0f || m_layerBindings[index].bindings.empty();
    return silent && posed;
}

// Nothing else has moved a transform the pose wrote.
bool Animator::poseKept() const {
    for (std::size_t b = 0; b < m_bindings.size(); ++b) {
        const Transform* target = m_bindings[b].target.get();
        // Targets that are gone are passed over, as nothing can be written to them.
        if (target && target->version() != m_written[b]) return false;
    }
    return true;
}

// Spends the step in pieces: the rest of a running transition, the time up to the next one due,
// and so on until nothing is left. A running transition is not interrupted, because new ones are
// looked for only when next is empty.
void Animator::stepLayer(std::size_t index, double seconds, Events& fired) {
    const AnimatorControllerLayer& layer = m_bound->layers()[index];
    LayerPlayback& playback = m_layers[index];
    double left = seconds;
    int started = 0;
    while (true) {
        if (playback.next.state >= 0) {
            const AnimatorState& from = layer.states[std::size_t(playback.current.state)];
            const AnimatorState& to = layer.states[std::size_t(playback.next.state)];
            // With duration 0.25, elapsed 0.2 and a step of 0.1, both states move on by 0.05, the
            // destination becomes current and the other 0.05 is spent in another round.
            double remaining = playback.duration - playback.elapsed;
            double part = std::min(left, remaining);
            advance(from, playback.current, playback.current.time + part * from.speed, fired);
            advance(to, playback.next, playback.next.time + part * to.speed, fired);
            // Reaching the end exactly finishes the transition now. A duration of 0 therefore
            // passes straight through, using no time.
            if (left < remaining) {
                playback.elapsed += left;
                return;
            }
            left -= remaining;
            playback.current = playback.next;
            playback.next = {};
            continue;
        }
        const AnimatorState& state = layer.states[std::size_t(playback.current.state)];
        double at = 0.0;
        // The argument started == 0 admits transitions without an exit time only as the first of a
        // step, so a chain of them advances by one a frame. At the limit no more are sought and
        // the remaining time is played out.
        const AnimatorStateTransition* due =
            started < kMaxTransitionsPerStep ? dueTransition(layer, playback.current, left, started == 0, at)
                                             : nullptr;
        if (!due) {
            advance(state, playback.current, playback.current.time + left * state.speed, fired);
            return;
        }
        // Takes off the time needed to get to the exit point: from 0.9 to 1.0 at state speed 2
        // costs 0.05 s. A point ahead can be reached only with a positive speed, so the division
        // is by more than zero.
        if (at > playback.current.time)
            left = std::max(0.0, left - (at - playback.current.time) / state.speed);
        // Plays up to the exit point first, so the events before it fire from the state being
        // left.
        advance(state, playback.current, at, fired);
        startTransition(playback, layer, *due);
        ++started;
    }
}

const AnimatorStateTransition* Animator::dueTransition(const AnimatorControllerLayer& layer,
                                                       const StatePlayback& playing, double seconds,
                                                       bool conditionsAlone, double& at) const {
    const AnimatorState& state = layer.states[std::size_t(playing.state)];
    double length = state.length();
    // How far the state's own time would get in this step, with its speed applied.
    double end = playing.time + seconds * state.speed;
    // A point reached this step: the start counts only before anything has played.
    auto ahead = [&](double point) {
        return point > playing.time || (playing.fresh && point == playing.time);
    };
    const AnimatorStateTransition* best = nullptr;
    auto consider = [&](const AnimatorStateTransition& t, bool fromAnyState) {
        if (fromAnyState && !t.canTransitionToSelf && t.destination == playing.state) return;
        if (!conditionsHold(t)) return;
        double when = playing.time;
        if (t.hasExitTime) {
            // An exit time below 1 comes round in each loop. With length 2, exit time 0.75 and
            // time 3.6, the point in this loop is (1 + 0.75) * 2 = 3.5; that is past, so the next
            // is 5.5.
            if (t.exitTime < 1.0f) {
                when = (std::floor(playing.time / length) + t.exitTime) * length;
                if (!ahead(when)) when += length;
            } else {
                // From 1 on, the exit time counts from the state's start and comes once: 1.5 of a
                // 2 s state is at 3 s, and is missed for good once passed.
                when = t.exitTime * length;
                if (!ahead(when)) return;
            }
            if (when > end) return;
        } else if (!conditionsAlone) {
            return;
        }
        // The earliest point wins. On a tie the one considered first stays, so transitions from
        // any state go before the state's own, and list order decides within each.
        if (!best || when < at) {
            best = &t;
            at = when;
        }
    };
    for (const AnimatorStateTransition& t : layer.anyStateTransitions)
        consider(t, true);
    for (const AnimatorStateTransition& t : state.transitions)
        consider(t, false);
    return best;
}

// All conditions must hold, and an empty list does.
bool Animator::conditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const AnimatorParameterValue& v = m_parameters[std::size_t(c.parameter)];
        // Whole numbers are compared as floats, so very large ones, beyond 16,777,216, can be
        // rounded before Equals or NotEqual sees them.
        float number =
            m_bound->parameters()[std::size_t(c.parameter)].type == ParameterType::Int ? float(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::startTransition(LayerPlayback& playback, const AnimatorControllerLayer& layer,
                               const AnimatorStateTransition& transition) {
    // Only the triggers of the transition taken are consumed; those set for others stay pending,
    // and bools keep their value.
    for (const AnimatorCondition& c : transition.conditions) {
        if (m_bound->parameters()[std::size_t(c.parameter)].type == ParameterType::Trigger) {
            m_parameters[std::size_t(c.parameter)].b = false;
        }
    }
    const AnimatorState& destination = layer.states[std::size_t(transition.destination)];
    // The offset is a share of the destination's length: 0.25 of 2 s enters at 0.5 s.
    playback.next = {transition.destination, double(transition.offset) * destination.length(), true};
    playback.elapsed = 0.0;
    // The duration is in seconds of the animator's time, unlike the offset; state speeds do not
    // shorten it.
    playback.duration = transition.duration;
}

void Animator::advance(const AnimatorState& state, StatePlayback& playback, double to, Events& fired) {
    const AnimationClip* clip = state.clip.get();
    // Time that runs backwards fires no events but is still stored below.
    if (clip && !clip->events().empty() && to >= playback.time) {
        double from = playback.time;
        double length = clip->length();
        // Numbers the loops the step touches. With length 1, a step from 0.9 to 1.3 covers loops 0
        // and 1, so an event at 0.2 is tried at 0.2, already past, and at 1.2, which fires. A clip
        // that does not loop has just loop 0.
        double first = clip->isLooping() ? std::floor(from / length) : 0.0;
        double last = clip->isLooping() ? std::floor(to / length) : 0.0;
        // The loops before the last few are skipped whole, so the count below stays small.
        first = std::max(first, last - kLoopsFiredPerStep);
        const std::vector<AnimationEvent>& events = clip->events();
        for (int k = 0; k <= int(last - first); ++k) {
            for (std::size_t i = 0; i < events.size(); ++i) {
                double t = (first + k) * length + events[i].time;
                // The start is left out and the end included, so an event on the border of two
                // steps fires once. A fresh state includes its start as well, or an event at time
                // 0 would be lost.
                bool reached = t > from || (playback.fresh && t == from);
                if (reached && t <= to) fired.push_back({this, state.clip, i});
            }
        }
    }
    // Time is not wrapped or held at the clip's end, since exit times and the normalized time
    // count whole loops.
    playback.time = to;
    playback.fresh = false;
}

namespace {
Vector3 lerpVector(const Vector3& a, const Vector3& b, float w) {
    return a + (b - a) * w;
}
} // namespace

void Animator::sampleLayer(std::size_t index) {
    const LayerBindings& bindings = m_layerBindings[index];
    if (bindings.bindings.empty()) return;
    const AnimatorControllerLayer& layer = m_bound->layers()[index];
    const LayerPlayback& playback = m_layers[index];
    // Blends just this layer's slots. A weight of 1 or more copies, which gives exact values, and
    // rotations are slerped while positions and scales go in a straight line.
    auto blend = [this, &bindings](std::vector<PoseValue>& into, const std::vector<PoseValue>& other,
                                   float w) {
        if (w <= 0.0f) return;
        for (int b : bindings.bindings) {
            PoseValue& a = into[std::size_t(b)];
            const PoseValue& c = other[std::size_t(b)];
            if (w >= 1.0f)
                a = c;
            else if (m_bindings[std::size_t(b)].property == AnimatedProperty::LocalRotation) {
                a.rotation = math::slerp(a.rotation, c.rotation, w);
            } else {
                a.vector = lerpVector(a.vector, c.vector, w);
            }
        }
    };
    // Slots that another state of the layer drives but this one does not fall back to their rest
    // values instead of keeping old data.
    for (int b : bindings.bindings)
        m_from[std::size_t(b)] = m_bindings[std::size_t(b)].bound;
    std::size_t current = std::size_t(playback.current.state);
    applyState(layer.states[current], playback.current, bindings.stateCurves[current], m_from);
    if (playback.next.state >= 0) {
        for (int b : bindings.bindings)
            m_to[std::size_t(b)] = m_bindings[std::size_t(b)].bound;
        std::size_t next = std::size_t(playback.next.state);
        applyState(layer.states[next], playback.next, bindings.stateCurves[next], m_to);
        // The share of the transition done: 0.1 s of 0.25 s gives 0.4 of the destination.
        blend(m_from, m_to, playback.duration > 0.0 ? float(playback.elapsed / playback.duration) : 1.0f);
    }
    // Later layers go over earlier ones. At weight 1 a layer replaces every slot it binds,
    // including those its current state leaves at rest.
    blend(m_pose, m_from, layer.defaultWeight);
}

void Animator::applyState(const AnimatorState& state, const StatePlayback& playback,
                          const std::vector<int>& curves, std::vector<PoseValue>& out) const {
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    double length = clip.length();
    // Playback time keeps growing, so it is folded into the clip here: 5 s in a 2 s clip reads at
    // 1 when looping and at 2 when not.
    float t = float(clip.isLooping() ? std::fmod(playback.time, length) : std::min(playback.time, length));
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // curves[i] is the slot of the clip's i-th curve, because rebind added them in that same
        // order.
        const AnimationCurve& curve = clip.curves()[i];
        Vector3 value = curve.evaluate(t);
        PoseValue& pose = out[std::size_t(curves[i])];
        // Keys are interpolated as Euler angles and turned into a quaternion afterwards; blending
        // between states and layers works on the quaternions.
        if (curve.property == AnimatedProperty::LocalRotation)
            pose.rotation = math::euler(value);
        else
            pose.vector = value;
    }
}

namespace {
// Writes only what changed, so an animation at rest does not bump the transform's version.
void write(Transform& target, AnimatedProperty property, const Vector3& vector, const Quaternion& rotation) {
    switch (property) {
    case AnimatedProperty::LocalPosition:
        if (target.localPosition() != vector) target.setLocalPosition(vector);
        break;
    case AnimatedProperty::LocalScale:
        if (target.localScale() != vector) target.setLocalScale(vector);
        break;
    case AnimatedProperty::LocalRotation: {
        // Normalised before the comparison, so that the value tested is the very one that is set.
        Quaternion normalized = glm::normalize(glm::quat(rotation));
        if (target.localRotation() != normalized) target.setLocalRotation(normalized);
        break;
    }
    }
}
} // namespace

void Animator::writePose() {
    for (std::size_t b = 0; b < m_bindings.size(); ++b) {
        // The target may have been destroyed since binding; its slot is then skipped.
        if (Transform* target = m_bindings[b].target.get()) {
            write(*target, m_bindings[b].property, m_pose[b].vector, m_pose[b].rotation);
        }
    }
    // After every write: a transform's version also counts its parent's changes.
    for (std::size_t b = 0; b < m_bindings.size(); ++b) {
        if (const Transform* target = m_bindings[b].target.get()) m_written[b] = target->version();
    }
}

void Animator::restorePose() {
    // With no bindings yet, as on the first rebind, this does nothing.
    for (const Binding& binding : m_bindings) {
        if (Transform* target = binding.target.get()) {
            write(*target, binding.property, binding.bound.vector, binding.bound.rotation);
        }
    }
}

void Animator::callEvent(const AnimationClip& clip, const AnimationEvent& event) {
    const auto& components = gameObject().components(); // re-read by index: a handler may add components
    int receivers = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // Destroyed components are passed over, also when an earlier handler of this same event
        // destroyed them.
        const MethodInfo* method =
            component.destroyed() ? nullptr : component.type().findMethod(event.function);
        if (!method) continue;
        ++receivers;
        // A plain method runs at once under guarded; a routine is handed to its behaviour to run.
        if (method->call)
            guarded(
                &component, "animation event", [&] { method->call(component, event.arg); }, event.function);
        else if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            behaviour->startRoutine(method->routine(component, event.arg));
        }
    }
    // A misspelt method name shows up here, since the clip's loader checks only that the name is
    // not empty.
    if (receivers == 0) {
        Log::error(fmt::format("{}: the event '{}' at {} s has no receiver among the components of '{}'",
                               clip.path(), event.function, event.time, name()));
    }
}

} // namespace engine
