// A scene file: built whole or refused with one error, then a few frames.
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::shared().next();
    fuzz::writeFile(fuzz::dataRoot() / "scenes" / "Fuzz.json", {reinterpret_cast<const char*>(data), size});
    engine::LogCapture log;
    if (world.runtime.loadSceneNow("Fuzz")) {
        world.frames(3);
    } else if (log.errors() != 1) {
        fuzz::broken("a refused scene logs exactly one error");
    }
    return 0;
}
