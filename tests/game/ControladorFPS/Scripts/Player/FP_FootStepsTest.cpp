// The footstep clips: one for the surface, never the last one twice.
#include "FootstepClips.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace playertest;

// Ordinary steps draw from the slots after 0 and move the chosen clip into slot 0, which is the
// one a landing plays. That is why a single clip is silent for steps but heard on landing.
TEST(FP_FootSteps, PicksAClipForTheSurfaceNeverTheLastOne) {
    Random::seed(3);
    std::vector<Clip> three = clips(3);
    std::vector<Clip> one = clips(1);
    std::vector<Clip> other = clips(2);
    struct Case {
        const char* name;
        std::vector<Footsteps> entries;
        bool steps;   // random steps sound
        Clip landing; // what the landing step plays; null: silent
    } cases[] = {
        {"three clips", {{"Piso", three}}, true, three[0]},
        {"one clip: no random step, but a landing", {{"Piso", one}}, false, one[0]},
        {"no clip", {{"Piso", {}}}, false, nullptr},
        {"another surface", {{"Agua", other}}, false, nullptr},
        {"two entries for the surface: the last is heard", {{"Piso", other}, {"Piso", one}}, true, one[0]},
    };
    for (const Case& c : cases) {
        World world(false);
        world.floor();
        Rig rig = world.player({0, 0, 0});
        world.steps(1);
        rig.footSteps.footsteps = c.entries;
        // Set by hand after the last world step, so the controller does not replace it with the
        // floor's own tag.
        rig.controller.surfaceTag = "Piso";
        AudioSource& source = *rig.look.audioSource;

        source.stop();
        // Cleared before each call, so a clip found afterwards was put there by that call.
        source.clip = nullptr;
        rig.footSteps.ResetFootstepSounds(source);
        EXPECT_EQ(source.isPlaying() ? source.clip : nullptr, c.landing) << c.name;

        // Starts null, so the first pass compares with no earlier clip.
        Clip last;
        int played = 0;
        for (int i = 0; i < 100; ++i) {
            source.stop();
            source.clip = nullptr;
            rig.footSteps.PlayFootstepSounds(source);
            // Silence is allowed here; the count after the loop decides whether it was right.
            if (!source.isPlaying()) continue;
            ++played;
            // Refers to the first entry, so the slot check makes sense only when the case has a
            // single one.
            const std::vector<Clip>& slots = rig.footSteps.footsteps.front().stepSounds;
            if (c.entries.size() == 1) {
                EXPECT_NE(source.clip, last) << c.name << ": played twice in a row";
                EXPECT_EQ(slots[0], source.clip) << c.name << ": slot 0 holds the last one";
            }
            last = source.clip;
        }
        EXPECT_EQ(played, c.steps ? 100 : 0) << c.name;
    }
}
