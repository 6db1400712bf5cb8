#pragma once
// Muffles a group of sound sources while something solid stands between this object and the
// listener: their volumes ease toward APAGADOR times the volumes they had on the first frame,
// and back once the line clears. Without a listener or with an empty source it does nothing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <vector>

class AudioHD : public engine::Behaviour {
public:
    static constexpr float APAGADOR = 0.2f;
    static constexpr float kRapidez = 5.0f; // share of the way to the target per second

    engine::Ref<engine::Transform> audioListener;          // the scene's listener, found at the first frame
    std::vector<engine::Ref<engine::AudioSource>> fuentes; // editor data
    std::vector<float> volumenesIniciales;

    void start() override;

    // True when a solid collider of the house lies on the line to the listener.
    bool Linecast() const;
    engine::Routine ReguladorDeSonido();

    static void reflect(engine::Reflector<AudioHD>& r);
};
