// The killer's footsteps: the record of the surface under him, a random clip other than the one
// played last; a record of one clip plays it, of none, nothing.
#include "tests/support/EnemyWorld.h"

#include "Scripts/Pasos.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// Each call makes a separate clip, so comparing pointers tells which one was chosen.
std::shared_ptr<AudioClip> clip() {
    return AudioClip::create(100, 1, 1000);
}

// The members are built in the order declared, and each needs the one before: the enemy is placed
// in the world, and the two components are added to the enemy's object.
struct Walking {
    World world;
    Enemy e;
    Pasos& pasos;
    AudioSource& fuente;

    explicit Walking(const std::string& piso)
        : e(standOn(world, piso)), pasos(e.object.addComponent<Pasos>()),
          fuente(e.object.addComponent<AudioSource>()) {
        world.steps(2);
    }
    // Static because it runs while the enemy member is still being made. The board is 0.1 high and
    // centred at 0.05, so its top is at 0.1, the height he is placed at.
    static Enemy standOn(World& world, const std::string& tag) {
        world.floor();
        world.box("Tabla", "PisoAgente", {0, 0.05f, 0}, {2, 0.1f, 2}).gameObject().setTag(tag);
        return world.enemy({0, 0.1f, 0});
    }
};

} // namespace

TEST(Pasos, TheSurfaceUnderHimPicksTheRecord) {
    Walking w("Agua");
    EXPECT_EQ(w.e.psicopata.SuperficieTag(), "Agua");
    auto agua = clip(), piso = clip(), otro = clip();
    // The expected clip sits in the second slot because a first play skips slot 0. The clip otro
    // is in both records, so only agua proves that the right one was used.
    w.pasos.footsteps = {{"Piso", {piso, otro}}, {"Agua", {otro, agua}}};
    w.pasos.PlayFootstepSounds(w.fuente);
    EXPECT_EQ(w.fuente.clip, agua);
    EXPECT_TRUE(w.fuente.isPlaying());

    Walking sinRegistro("Piso");
    sinRegistro.pasos.footsteps = {{"Agua", {agua, otro}}};
    sinRegistro.pasos.PlayFootstepSounds(sinRegistro.fuente);
    EXPECT_EQ(sinRegistro.fuente.clip, nullptr) << "a surface with no record plays none";
}

TEST(Pasos, TwoClipsAlternateOneClipRepeatsAndAnEmptyRecordIsSilent) {
    auto a = clip(), b = clip();
    Walking w("Piso");
    w.pasos.footsteps = {{"Piso", {a, b}}};
    std::vector<std::shared_ptr<AudioClip>> played;
    for (int i = 0; i < 4; ++i) {
        w.pasos.PlayFootstepSounds(w.fuente);
        played.push_back(w.fuente.clip);
    }
    // With two clips, leaving out the last one played forces the choice, so the order is fixed
    // despite the random pick.
    EXPECT_EQ(played, (std::vector<std::shared_ptr<AudioClip>>{b, a, b, a}));

    w.pasos.footsteps = {{"Piso", {a}}};
    w.pasos.PlayFootstepSounds(w.fuente);
    EXPECT_EQ(w.fuente.clip, a);
    // Cleared so that a clip left from the play before is not taken for a new one.
    w.fuente.clip = nullptr;
    w.pasos.footsteps = {{"Piso", {}}};
    w.pasos.PlayFootstepSounds(w.fuente);
    EXPECT_EQ(w.fuente.clip, nullptr);
}

TEST(Pasos, HisStepsSoundOnTheStepSourceAtHisPaceAndNotWhileKnockedOut) {
    Walking w("Piso");
    auto a = clip(), b = clip();
    w.pasos.footsteps = {{"Piso", {a, b}}};
    w.e.psicopata.fuentePasos = &w.fuente;
    w.e.psicopata.pasos = &w.pasos;
    w.e.psicopata.en_reposo = false;
    // One step falls at 0.4 s and the next would come at 0.8 s, so after 0.5 s just the first
    // clip, b, has been set.
    w.world.seconds(0.5f); // 0.8 s at speed 1 is 0.4 s at his patrol speed 2
    EXPECT_EQ(w.fuente.clip, b);
    w.e.psicopata.ragdoll(true);
    w.fuente.clip = nullptr;
    // At 0.4 s a step, two seconds would hold five of them, and any one would set the clip again.
    w.world.seconds(2.0f);
    EXPECT_EQ(w.fuente.clip, nullptr);
}
