#pragma once
// Short clips for the footstep tables.
#include "tests/support/PlayerWorld.h"

#include <memory>
#include <vector>

namespace playertest {

using Clip = std::shared_ptr<AudioClip>;

inline std::vector<Clip> clips(int count) {
    std::vector<Clip> made;
    for (int i = 0; i < count; ++i)
        made.push_back(AudioClip::create(2205, 1, 44100));
    return made;
}

} // namespace playertest
