#pragma once
// An animation clip from data/Resources/<path>.json:
//   {"length": 1.0, "loop": false,
//    "events": [{"time": 0.9, "function": "AnimEvent_CompletamenteAbierta"},
//               {"time": 0.2, "function": "reproducir_audio", "arg": 1}],
//    "curves": [{"path": "Hoja", "property": "localRotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]}
// An event calls the named method on every component of the animator's object that has it,
// with its optional argument (whole number, number, string or boolean). A curve drives one
// property of the transform at "path" below the animator ("" is the animator's own):
// localPosition, localRotation (Euler degrees, interpolated per axis) or localScale,
// linearly between keys and held before the first and after the last.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0.0f; // seconds into the clip
    std::string function;
    MethodArg arg;
};

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<float> times; // ascending
    std::vector<Vector3> values;

    Vector3 evaluate(float time) const;
};

class AnimationClip : public Asset {
public:
    // Shorter clips are refused at load: a loop must last long enough to be worth a frame's
    // arithmetic, and its loop count must stay a modest number.
    static constexpr float kMinLength = 1e-3f;

    float length() const { return m_length; }
    bool isLooping() const { return m_loop; }
    // Every curve holds one value: the clip poses alike at any time.
    bool isStill() const { return m_still; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return m_events; }
    const std::vector<AnimationCurve>& curves() const { return m_curves; }

    static std::shared_ptr<AnimationClip> loadAsset(ResourceCache& cache, const std::string& path);

private:
    float m_length = 1.0f;
    bool m_loop = false;
    bool m_still = true;
    std::vector<AnimationEvent> m_events;
    std::vector<AnimationCurve> m_curves;
};

} // namespace engine
