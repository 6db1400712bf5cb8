#pragma once
// Muffles the sources of its object while enabled; the backend applies it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f; // Hz
    float lowpassResonanceQ = 1.0f;

    static void reflect(Reflector<AudioLowPassFilter>& r);
};

} // namespace engine
