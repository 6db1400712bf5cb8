/*
 * Makes the filter's two settings reachable by name through reflection; no sound is processed
 * here.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include "engine/scene/Fields.h"

namespace engine {

void AudioLowPassFilter::reflect(Reflector<AudioLowPassFilter>& r) {
    r.field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
        .field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
}

} // namespace engine
