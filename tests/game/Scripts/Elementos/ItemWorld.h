#pragma once
// A floor, the player on it with the hands' models, one step run: where an item is taken.
#include "tests/support/PuzzleWorld.h"

namespace puzzles {

struct ItemWorld : PuzzleWorld {
    ItemWorld() {
        floor();
        player({0, 0, -3});
        manos();
        steps(1);
    }
};

} // namespace puzzles
