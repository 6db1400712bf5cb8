// 100 animators evaluated in one frame: 50 doors opening and closing (timed transitions,
// exit times, rotation and position curves on child paths) and 50 looping clips that call
// four animation events a second on a receiver.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

// The four reflected methods take no argument, an int, a float and a string, one for each kind of
// argument an event can bring here. A method left out of reflect() has no name to be called by.
class Receiver : public Component {
public:
    int calls = 0;
    void tick() { ++calls; }
    void count(int n) { calls += n; }
    void weight(float) { ++calls; }
    void label(const std::string&) { ++calls; }
    static void reflect(Reflector<Receiver>& r) {
        r.method("tick", &Receiver::tick)
            .method("count", &Receiver::count)
            .method("weight", &Receiver::weight)
            .method("label", &Receiver::label);
    }
};

void animatorsInOneFrame(benchmark::State& state) {
    registerAnimTypes();
    auto folder = std::filesystem::temp_directory_path() / "sextahora-bench-anim";
    Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/anim/data", folder, false});
    auto door = Resources::load<AnimatorController>("Animators/Door");
    auto ticker = Resources::load<AnimatorController>("Animators/Ticker");
    std::vector<Animator*> doors;
    for (int i = 0; i < 50; ++i) {
        GameObject& object = runtime.createObject("Door");
        Transform& leaf = runtime.createObject("Leaf").transform();
        // Door, Leaf and Handle form a chain, parented before the controller is set, so the clips'
        // child paths have objects to move. Renaming or reparenting one would leave its curves
        // without a target.
        leaf.setParent(&object.transform());
        runtime.createObject("Handle").transform().setParent(&leaf);
        Animator& animator = object.addComponent<Animator>();
        animator.setRuntimeAnimatorController(door);
        doors.push_back(&animator);

        GameObject& clock = runtime.createObject("Ticker");
        clock.addComponent<Receiver>();
        clock.addComponent<Animator>().setRuntimeAnimatorController(ticker);
    }
    runtime.frame(1.0f / 60.0f); // sets the frame time the animation step reads
    AnimationSystem& system = runtime.system<AnimationSystem>();
    // Hashed once here, so the loop sets the parameter by number and spends no time on the string.
    const int estado = Animator::stringToHash("Estado");
    long frame = 0;
    for (auto _ : state) {
        // Every 90 iterations each door gets the other value, and neighbours always differ, so 25
        // doors hold 0 and 25 hold 1. The increment comes before the division: at the first pass
        // frame is 1 and door i gets i % 2, at the 91st it is 91 and door i gets (1 + i) % 2.
        // These calls are inside the timed loop.
        if (frame++ % 90 == 0) {
            for (std::size_t i = 0; i < doors.size(); ++i)
                doors[i]->setInteger(estado, int((frame / 90 + i) % 2));
        }
        system.animation();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(animatorsInOneFrame)->Unit(benchmark::kMicrosecond);
