/*
 * Picks and plays the killer's step clips by matching the surface tag he reports against each
 * record's tag. It depends on a Psicopata on the same object and stays silent without one.
 */
#include "Scripts/Pasos.h"

#include "Scripts/Psicopata.h"

#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

#include <string>
#include <utility>

void Pasos::start() {
    psicopata = getComponent<Psicopata>();
}

void Pasos::PlayFootstepSounds(engine::AudioSource& audioSource) {
    if (!psicopata) return;
    const std::string superficie = psicopata->SuperficieTag();
    for (Footsteps& record : footsteps) {
        if (record.SurfaceTag != superficie || record.stepSounds.empty()) continue;
        const int clips = int(record.stepSounds.size());
        randomStep = clips > 1 ? engine::Random::range(1, clips) : 0;
        audioSource.clip = record.stepSounds[std::size_t(randomStep)];
        audioSource.play();
        // Slot 0 holds the clip just played, and draws start at 1. With clips A, B, C and a draw
        // of 2, C plays and the list becomes C, B, A, so C cannot come up next.
        std::swap(record.stepSounds[std::size_t(randomStep)], record.stepSounds[0]);
    }
}

void Pasos::ResetFootstepSounds(engine::AudioSource& audioSource) {
    if (!psicopata) return;
    const std::string superficie = psicopata->SuperficieTag();
    for (const Footsteps& record : footsteps) {
        if (record.SurfaceTag != superficie || record.stepSounds.empty()) continue;
        audioSource.clip = record.stepSounds[0];
        audioSource.play();
    }
}

void Pasos::reflect(engine::Reflector<Pasos>& r) {
    r.field("jumpSound", &Pasos::jumpSound)
        .field("landSound", &Pasos::landSound)
        .field("footsteps", &Pasos::footsteps);
}
