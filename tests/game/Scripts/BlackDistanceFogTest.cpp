/*
 * Checks the fog effect first on a bare camera and then in the real house scene. The bare tests
 * build a camera with the effect, switch its object on, run frames and read the blits the renderer
 * recorded, which show the material and the distances it was drawn with. The house test loads the
 * scene at three difficulties and compares the component, its material, the camera's depth mode,
 * the blits and the game's trace, which must all agree on whether the fog is on.
 */
#include "tests/support/EffectsWorld.h"

#include "GameTrace.h"
#include "Scripts/BlackDistanceFog.h"
#include "Scripts/EstadoEscena.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace {

// The object is switched off before the fog is added and stays off when the constructor ends, so a
// test can set the shader and distances before enabling happens; the test has to call
// setActive(true) itself.
struct Camara {
    explicit Camara(efectos::World& world, bool conShader = true)
        : object(world.runtime.createObject("Camara")) {
        camera = &object.addComponent<Camera>();
        // A mode already set before the fog exists, so that the enabling test can tell adding the
        // depth flag from replacing the whole mode.
        camera->depthTextureMode = DepthTextureMode::DepthNormals;
        object.setActive(false);
        niebla = &object.addComponent<BlackDistanceFog>();
        if (conShader) niebla->shader = Shader::find("Hidden/BlackDistanceFog");
    }
    GameObject& object;
    Camera* camera;
    BlackDistanceFog* niebla;
};

} // namespace

TEST(BlackDistanceFog, TheEndNeverFallsOnOrBeforeTheStart) {
    struct Case {
        // drawnEnd is the larger of end and start + 0.001: start 3 with end 2 draws 3.001, and
        // start 0 with end 0.0005 draws 0.001, while 1.5 and 5 pass unchanged.
        float start, end, drawnEnd;
    } cases[] = {{1.5f, 5.0f, 5.0f}, {3.0f, 2.0f, 3.001f}, {2.0f, 2.0f, 2.001f}, {0.0f, 0.0005f, 0.001f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        efectos::World world;
        Camara camara(world);
        camara.niebla->startDistance = c.start;
        camara.niebla->endDistance = c.end;
        camara.object.setActive(true);
        world.frames(1);
        ASSERT_EQ(world.blits().size(), 1u);
        const Material& drawn = *world.blits()[0].material;
        EXPECT_EQ(drawn.shader()->name(), "Hidden/BlackDistanceFog");
        EXPECT_FLOAT_EQ(drawn.getFloat("_StartDistance"), c.start);
        EXPECT_FLOAT_EQ(drawn.getFloat("_EndDistance"), c.drawnEnd);
    }
}

TEST(BlackDistanceFog, EnablingAddsTheDepthRequestAndMakesAMaterialThatDisablingDestroys) {
    efectos::World world;
    Camara camara(world);
    BlackDistanceFog& niebla = *camara.niebla;
    EXPECT_EQ(niebla.startDistance, 1.5f);
    EXPECT_EQ(niebla.endDistance, 5.0f);
    camara.object.setActive(true);
    EXPECT_EQ(niebla.cam.get(), camara.camera);
    EXPECT_EQ(int(camara.camera->depthTextureMode),
              int(DepthTextureMode::DepthNormals | DepthTextureMode::Depth))
        << "added to the modes it had";
    // Holding this pointer keeps the first material's memory in use after the fog lets go of it,
    // so the later comparison cannot be fooled by a new material at the same address.
    std::shared_ptr<Material> primero = niebla.material;
    ASSERT_TRUE(primero);

    niebla.setEnabled(false);
    EXPECT_FALSE(niebla.material);
    EXPECT_TRUE(hasFlag(camara.camera->depthTextureMode, DepthTextureMode::Depth)) << "the request stays";
    world.frames(1);
    EXPECT_TRUE(world.blits().empty()) << "disabled, it draws nothing";

    niebla.setEnabled(true);
    ASSERT_TRUE(niebla.material);
    EXPECT_NE(niebla.material, primero) << "a new material";
}

TEST(BlackDistanceFog, WithoutAShaderThePicturePassesThroughUnchanged) {
    efectos::World world;
    Camara camara(world, false);
    camara.object.setActive(true);
    world.frames(2);
    EXPECT_FALSE(camara.niebla->material);
    ASSERT_EQ(world.blits().size(), 1u);
    // A null material marks a plain copy: the blit still happens, so the picture reaches its
    // destination without the effect.
    EXPECT_EQ(world.blits()[0].material, nullptr);
    EXPECT_EQ(world.blits()[0].destination.id, 0);
}

TEST(BlackDistanceFog, OnlyTheExtremeHouseClosesInWithIt) {
    using D = EstadoJuego::Dificultad;
    for (D dificultad : {D::Extrema, D::Dificil, D::Fantasma}) {
        SCOPED_TRACE(int(dificultad));
        efectos::World world("casa");
        world.casa(dificultad);
        ASSERT_TRUE(EstadoEscena::estadoEscena);
        BlackDistanceFog* niebla = EstadoEscena::estadoEscena->nieblaNegra.get();
        ASSERT_TRUE(niebla);
        Camera* camara = niebla->gameObject().getComponent<Camera>();
        ASSERT_TRUE(camara);
        EXPECT_EQ(camara, Camera::main()) << "on the player's camera";
        bool extrema = dificultad == D::Extrema;
        EXPECT_EQ(niebla->enabled(), extrema);
        EXPECT_EQ(bool(niebla->material), extrema);
        EXPECT_EQ(hasFlag(camara->depthTextureMode, DepthTextureMode::Depth), extrema);
        bool dibujada = false;
        // Other blits may be recorded too, so the fog is looked for by shader name in all frames.
        // The material is tested first because a plain copy has none.
        for (const auto& frame : world.runtime.system<RenderSystem>().frames()) {
            for (const Blit& b : frame.blits)
                dibujada |= b.material && b.material->shader()->name() == "Hidden/BlackDistanceFog";
        }
        EXPECT_EQ(dibujada, extrema);
        // Only the "niebla" entry follows the difficulty; the other two must read the same in all
        // three houses.
        EXPECT_EQ(game::traceState(world.runtime)["efectos"],
                  (nlohmann::json{{"piso", 1}, {"vhs", true}, {"niebla", extrema}}));
    }
}
