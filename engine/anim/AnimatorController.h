#pragma once
// A state machine from data/Resources/<path>.json:
//   {"parameters": [{"name": "Estado", "type": "int", "default": 0},
//                   {"name": "abierto", "type": "bool"}, {"name": "Dead", "type": "trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Cerrada", "weight": 1,
//                "states": [{"name": "Cerrada", "clip": "Animations/PuertaCerrada"},
//                           {"name": "Abrir", "clip": "Animations/PuertaAbrir", "speed": 1,
//                            "transitions": [{"to": "Abierta", "exitTime": 1}]}],
//                "anyState": [{"to": "Abrir", "duration": 0.25, "canTransitionToSelf": false,
//                              "conditions": [{"parameter": "Estado", "mode": "equals", "threshold": 1}]}]}]}
// Parameter types: int, float, bool, trigger. Condition modes: if / ifNot (bool, trigger),
// greater / less (int, float), equals / notEqual (int). A transition needs a condition or
// an "exitTime" (normalized: below 1 it recurs on every loop, from 1 on it comes once);
// "duration" is in seconds, "offset" the normalized time the destination starts at. The
// default state is the first one unless named. A state without a clip lasts one second.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false; // bools and triggers
};

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    AnimatorParameterValue defaultValue;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int destination = 0; // index into the layer's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;           // seconds
    float offset = 0.0f;             // normalized
    bool canTransitionToSelf = true; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<AnimationClip> clip; // may be null
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;

    float length() const { return clip ? clip->length() : 1.0f; }
    bool loop() const { return clip && clip->isLooping(); }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f; // the first layer always weighs 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions; // tried before the state's own

    int findState(int nameHash) const;
};

class AnimatorController : public Asset {
public:
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }
    // Index of the parameter, or -1.
    int findParameter(int nameHash) const;

    static std::shared_ptr<AnimatorController> loadAsset(ResourceCache& cache, const std::string& path);

private:
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
};

} // namespace engine
