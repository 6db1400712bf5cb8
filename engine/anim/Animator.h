#pragma once
// Plays an animator controller on its object. Each frame, in the engine's animation step,
// every enabled animator advances by the scaled frame time × speed × its state's speed,
// takes the transitions due, and poses the transforms its clips drive; once all have run,
// the animation events reached are called. An event fires once each time playback passes
// it: at the start of a state, at every loop, and when a long frame skips over it; a frame
// that passes more than kLoopsFiredPerStep loops of a clip fires only the events of its last
// kLoopsFiredPerStep loops and of the loop it ends in, so a step costs the same however short
// the clip.
//
// Transitions: one is taken at the earliest moment of the frame it is due (on conditions
// alone: at the start of the frame; with an exit time: when playback reaches it), the
// any-state transitions first, and it consumes the triggers it tests. None is taken while
// a layer is in a transition, and once one has been taken in a frame only exit times are
// taken for the rest of it, so two transitions on one condition cannot spin. Properties
// that a layer's clips drive take their bound values when the playing state does not drive
// them. Deactivating the object resets the animator (as a rebind) for when it is active
// again; disabling only the component keeps its state.
//
// An animator at rest costs next to nothing: once an evaluation leaves no transition running
// or able to start, no event ahead and a pose that time cannot change (no clip, a still clip,
// a layer of weight 0, a finished clip that does not loop, a state of speed 0), the later
// frames only advance its playback time, until a parameter, a state or the controller
// changes, or something else moves a transform it drives.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f; // loops done plus the fraction of the current one
    float length = 0.0f;         // seconds
    bool isName(const std::string& name) const;
};

// An event reached during the state machines, called after all of them have run.
struct AnimationEventCall {
    Ref<Animator> animator;
    std::shared_ptr<const AnimationClip> clip;
    std::size_t event;
};

class Animator : public Component {
public:
    float speed = 1.0f; // 0 or less holds the animation
    static constexpr int kLoopsFiredPerStep = 16;

    static int stringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_controller; }
    // Binds at once: the pose goes back to its bound values and the new controller starts
    // from its defaults.
    void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Parameters by name or by stringToHash(name). A missing parameter or one of another
    // type logs a warning; reading it gives 0.
    void setFloat(const std::string& name, float value);
    void setFloat(int id, float value);
    void setInteger(const std::string& name, int value);
    void setInteger(int id, int value);
    void setBool(const std::string& name, bool value);
    void setBool(int id, bool value);
    void setTrigger(const std::string& name);
    void setTrigger(int id);
    void resetTrigger(const std::string& name);
    void resetTrigger(int id);
    float getFloat(const std::string& name) const;
    float getFloat(int id) const;
    int getInteger(const std::string& name) const;
    int getInteger(int id) const;
    bool getBool(const std::string& name) const; // bools and triggers
    bool getBool(int id) const;

    // Switches a layer (-1: the first that has the state) to the state at once, cancelling
    // any transition. With no normalizedTime, a state already playing goes on and another
    // starts from its beginning; else it starts at normalizedTime.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // The pose back to its bound values, parameters to their defaults, every layer to its
    // default state at its beginning.
    void rebind();

    bool isInTransition(int layer) const;
    // Whether the animator is at rest (see above).
    bool isIdle() const { return m_idle; }
    // The state the layer plays (during a transition, the one it leaves).
    AnimatorStateInfo getCurrentAnimatorStateInfo(int layer) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(Reflector<Animator>& r);

private:
    friend class AnimationSystem;
    using Events = std::vector<AnimationEventCall>;

    struct Key {
        int hash;
        std::string_view name; // empty when the caller gave a hash
    };
    struct StatePlayback {
        int state = -1;
        double time = 0.0; // seconds into the state, loops included
        bool fresh = true; // nothing played yet: an event at the start time still fires
    };
    struct LayerPlayback {
        StatePlayback current;
        StatePlayback next; // state -1: not in a transition
        double elapsed = 0.0;
        double duration = 0.0;
    };
    struct PoseValue {
        Vector3 vector{0.0f}; // position or scale
        Quaternion rotation = Quaternion::identity();
    };
    struct Binding {
        Ref<Transform> target; // null when the path finds nothing
        AnimatedProperty property;
        PoseValue bound;
    };
    struct LayerBindings {
        std::vector<int> bindings;                 // every binding the layer's clips drive
        std::vector<std::vector<int>> stateCurves; // [state][curve] -> binding
    };

    using BindingIndex = std::map<std::pair<std::string, AnimatedProperty>, int>;
    void ensureBound();
    // The curve's binding, made on first sight: its transform found and its value kept.
    int bindCurve(const AnimationCurve& curve, const AnimationClip& clip, BindingIndex& known);
    void restorePose();
    void resetPlayback();
    AnimatorParameterValue* parameter(Key key, AnimatorControllerParameterType type, bool orTrigger = false);
    const AnimatorParameterValue* parameter(Key key, AnimatorControllerParameterType type,
                                            bool orTrigger = false) const;
    void playState(Key key, int layer, float normalizedTime);

    void evaluate(double seconds, Events& fired);
    void stepLayer(std::size_t layer, double seconds, Events& fired);
    const AnimatorStateTransition* dueTransition(const AnimatorControllerLayer& layer,
                                                 const StatePlayback& playing, double seconds,
                                                 bool conditionsAlone, double& at) const;
    bool conditionsHold(const AnimatorStateTransition& transition) const;
    void startTransition(LayerPlayback& playback, const AnimatorControllerLayer& layer,
                         const AnimatorStateTransition& transition);
    void advance(const AnimatorState& state, StatePlayback& playback, double to, Events& fired);
    void sampleLayer(std::size_t layer);
    void applyState(const AnimatorState& state, const StatePlayback& playback, const std::vector<int>& curves,
                    std::vector<PoseValue>& out) const;
    void writePose();
    bool canIdle() const;
    bool layerCanIdle(std::size_t layer) const;
    bool poseKept() const;
    void callEvent(const AnimationClip& clip, const AnimationEvent& event);

    std::shared_ptr<AnimatorController> m_controller;
    const AnimatorController* m_bound = nullptr;
    std::vector<AnimatorParameterValue> m_parameters;
    std::vector<LayerPlayback> m_layers;
    std::vector<LayerBindings> m_layerBindings;
    std::vector<Binding> m_bindings;
    std::vector<PoseValue> m_pose, m_from, m_to; // the frame's pose and a layer's two states, by binding
    std::vector<unsigned long> m_written;        // each binding's transform version once posed
    bool m_idle = false;
    bool m_resetOnEnable = false;
    bool m_registered = false;
};

} // namespace engine
