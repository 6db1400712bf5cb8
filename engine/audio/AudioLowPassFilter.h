#pragma once
// Muffles the sources of its object while enabled; the backend applies it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f; // Hz: higher sounds are cut more the further above; from 10 Hz up
    float lowpassResonanceQ = 1.0f;  // kept as data; the backend applies no resonance

    static void reflect(Reflector<AudioLowPassFilter>& r);
};

} // namespace engine
