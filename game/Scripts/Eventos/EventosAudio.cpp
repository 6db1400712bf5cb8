/*
 * Turns an event's index into a sound, either at a point in the world or from this object. In the
 * second case the object's own source is used when idle, and a new source is added when it is busy
 * or unset. Added sources are tracked in fuentesLista and cleared at the next event that adds one.
 */
#include "Scripts/Eventos/EventosAudio.h"

#include "Scripts/Eventos/IndiceDeEvento.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <algorithm>

void EventosAudio::reproducir_audio(int index) {
    bool instantaneo = tipo == Tipo::Instantaneo;
    // Points matter only for Instantaneo; otherwise the clip count stands in and the minimum
    // ignores them. With 3 clips, 2 volumes and no points, the component mode accepts 0 and 1,
    // Instantaneo none.
    std::size_t puntos = instantaneo ? posiciones.size() : audios.size();
    if (!indice_valido(*this, index, std::min({audios.size(), volumenes.size(), puntos}))) return;
    const auto& clip = audios[index];
    float volumen = volumenes[index];
    if (instantaneo) {
        if (posiciones[index])
            engine::AudioSource::playClipAtPoint(clip, posiciones[index]->position(), volumen);
        return;
    }
    if (fuente && !fuente->isPlaying()) {
        fuente->clip = clip;
        fuente->volume = volumen;
        fuente->play();
        return;
    }
    auto& extra = gameObject().addComponent<engine::AudioSource>();
    extra.playOnAwake = false;
    fuentesLista.push_back(&extra);
    extra.clip = clip;
    extra.volume = volumen;
    extra.play();
    // Runs after play(), so the new source already counts as playing and is kept.
    limpiar_fuentes();
}

void EventosAudio::limpiar_fuentes() {
    std::erase_if(fuentesLista, [](const engine::Ref<engine::AudioSource>& f) {
        if (f && f->isPlaying()) return false;
        // Ended sources are destroyed as well as dropped from the list; otherwise they would pile
        // up on the object.
        if (f) engine::destroy(*f);
        return true;
    });
}

void EventosAudio::reflect(engine::Reflector<EventosAudio>& r) {
    r.field("tipo", &EventosAudio::tipo)
        .field("fuente", &EventosAudio::fuente)
        .field("audios", &EventosAudio::audios)
        .field("posiciones", &EventosAudio::posiciones)
        .field("volumenes", &EventosAudio::volumenes)
        .method("reproducir_audio", &EventosAudio::reproducir_audio);
}
