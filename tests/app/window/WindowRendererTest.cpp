// The window's drawing, in the test's own process: small scenes built in code, one frame
// drawn on a virtual display, its pixels read back.
#include "tests/app/WindowTesting.h"

#include "app/window/ShaderLibrary.h"
#include "app/window/Window.h"
#include "app/window/WindowRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxTypes.h"
#include "engine/fx/Outline.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace engine;
using namespace windowtest;

const std::filesystem::path kData = SEXTAHORA_SOURCE_DIR "/tests/app/data";
constexpr int kWidth = 320, kHeight = 240;

// Draws its source into its destination through a material, or copies it without one.
class ThroughMaterial : public ImageEffect {
public:
    std::shared_ptr<Material> material;
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
        material ? Graphics::blit(source, destination, *material) : Graphics::blit(source, destination);
    }
};

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.use()) GTEST_SKIP() << "no Xvfb to draw on";
        registerRenderTypes();
        registerFxTypes();
        registerUiTypes();
        folder = freshFolder("drawing");
        runtime = std::make_unique<Runtime>(RuntimeOptions{kData, folder});
        window = app::Window::open({"drawing", kWidth, kHeight, false});
        ASSERT_TRUE(window);
        Screen::setResolution(kWidth, kHeight, 96.0f);
        renderer = std::make_unique<app::WindowRenderer>(kData / "shaders");
    }
    // An overlay canvas with one element of that size in its middle.
    GameObject& element(Vector2 size) {
        GameObject& canvas = runtime->createObject("Lienzo");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& child = runtime->createObject("Elemento");
        child.transform().setParent(&canvas.transform(), false);
        child.addComponent<RectTransform>().setSizeDelta(size);
        return child;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        runtime.reset();
        std::filesystem::remove_all(folder);
    }

    static std::shared_ptr<Material> plain(const Color& color) {
        auto material = std::make_shared<Material>(Shader::find("Unlit/Color"));
        material->setColor(color);
        return material;
    }
    Camera& camera() {
        GameObject& object = runtime->createObject("Camara");
        object.setTag("MainCamera");
        object.transform().setPosition({0.0f, 0.0f, -4.0f});
        Camera& camera = object.addComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color::black();
        return camera;
    }
    // A cube of that size at the origin, seen face on by the camera.
    GameObject& box(const Color& color, float size = 2.0f) {
        GameObject& object = runtime->createObject("Caja");
        object.transform().setLocalScale(Vector3(size));
        object.addComponent<MeshFilter>().mesh = Mesh::primitive(PrimitiveType::Cube);
        object.addComponent<MeshRenderer>().setSharedMaterial(plain(color));
        return object;
    }
    Picture draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->frame(1.0f / 60.0f);
            renderer->draw(*runtime, kWidth, kHeight);
        }
        Picture picture;
        picture.rgba = window->readPixels(picture.width, picture.height);
        window->swap();
        return picture;
    }

    VirtualDisplay display;
    std::filesystem::path folder;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<app::Window> window;
    std::unique_ptr<app::WindowRenderer> renderer;
};

void expectPixel(const Pixel& actual, const Pixel& expected, int tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// Every pass of every shader the game describes, and the window's own, compile and link.
TEST_F(Drawing, EveryShaderOfTheGameBuilds) {
    const std::filesystem::path shaders = std::filesystem::path(SEXTAHORA_DATA_DIR) / "shaders";
    ResourceCache resources(std::filesystem::path(SEXTAHORA_DATA_DIR) / "Resources");
    app::ShaderLibrary library(shaders);
    LogCapture log;
    int passes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shaders)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().lexically_relative(shaders).replace_extension().string();
        std::shared_ptr<Shader> shader = resources.load<Shader>(name);
        ASSERT_TRUE(shader) << name;
        for (std::size_t pass = 0; pass < shader->passes().size(); ++pass, ++passes)
            EXPECT_TRUE(library.program(shader, int(pass), app::ProgramUse::Mesh)) << name;
    }
    EXPECT_GE(passes, 7);
    EXPECT_TRUE(library.internal("Internal/UI.vert", "Internal/UI.frag"));
    EXPECT_TRUE(library.internal("Internal/Particle.vert", "Internal/Particle.frag"));
    EXPECT_TRUE(library.fallback(app::ProgramUse::Mesh));
    EXPECT_TRUE(library.fallback(app::ProgramUse::Blit));
    EXPECT_EQ(log.errors(), 0) << (log.lines().empty() ? "" : log.lines().front().text);
}

TEST_F(Drawing, ImageEffectsRunInComponentOrderThroughTheirMaterials) {
    Camera& eye = camera();
    auto& invert = eye.gameObject().addComponent<ThroughMaterial>();
    invert.material = std::make_shared<Material>(Shader::find("Test/Invert"));
    eye.gameObject().addComponent<ThroughMaterial>(); // then a plain copy to the screen
    box(Color::white());
    Picture p = draw();
    expectPixel(p.mean(kWidth / 2, kHeight / 2, 4), {0, 0, 0}, 1, "the white box, inverted");
    expectPixel(p.at(5, 5), {255, 255, 255}, 1, "the black background, inverted");
}

TEST_F(Drawing, EffectsThatAskForDepthReadTheCamerasDepth) {
    Camera& eye = camera();
    eye.depthTextureMode = DepthTextureMode::Depth;
    eye.gameObject().addComponent<ThroughMaterial>().material =
        std::make_shared<Material>(Shader::find("Test/Depth"));
    box(Color::white());
    Picture p = draw();
    EXPECT_EQ(p.at(5, 5).r, 255); // nothing drawn: the far plane
    EXPECT_LT(p.mean(kWidth / 2, kHeight / 2, 4).r, 245);
}

TEST_F(Drawing, OutlineGrowsAroundItsMeshThroughTheStencil) {
    camera();
    GameObject& target = box(Color::white(), 1.0f);
    Outline& outline = target.addComponent<Outline>();
    ASSERT_TRUE(outline.fillMaterial());
    outline.setOutlineColor({0.0f, 1.0f, 0.0f, 1.0f});
    outline.setOutlineWidth(6.0f);
    Picture p = draw();
    // The cube is 60 pixels across; its corners' averaged normals are diagonal, so the hull
    // reaches about 4 pixels past the side edges.
    const int cx = kWidth / 2, cy = kHeight / 2;
    expectPixel(p.mean(cx, cy, 3), {255, 255, 255}, 1, "the mesh itself keeps its colour");
    expectPixel(p.at(cx + 32, cy), {0, 255, 0}, 1, "just outside the edge");
    expectPixel(p.at(cx + 40, cy), {0, 0, 0}, 1, "past the outline's width");
}

// An arm 2 high and 0.5 wide (a thinned capsule), its lower half on a shoulder at its foot, its
// upper half on an elbow at its middle, the origin: bent a quarter, the upper half lies along
// -X, its outline with it, and a swapped material shows on the deformed body.
TEST_F(Drawing, ASkinnedMeshDrawsWhereItsBonesHoldIt) {
    camera();
    GameObject& shoulder = runtime->createObject("Hombro");
    shoulder.transform().setPosition({0.0f, -1.0f, 0.0f});
    GameObject& elbow = runtime->createObject("Codo");
    elbow.transform().setParent(&shoulder.transform(), false);
    elbow.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto mesh = Mesh::primitive(PrimitiveType::Capsule);
    for (std::size_t v = 0; v < mesh->vertices.size(); ++v) {
        Vector3& p = mesh->vertices[v];
        p *= Vector3(0.5f, 1.0f, 0.5f);
        const float upper = glm::clamp((p.y + 0.1f) / 0.2f, 0.0f, 1.0f); // blended across the joint
        mesh->boneWeights.push_back({{0, 1, 0, 0}, {1.0f - upper, upper, 0.0f, 0.0f}});
    }
    mesh->recalculateNormals();
    mesh->bindposes = {glm::inverse(shoulder.transform().localToWorldMatrix()),
                       glm::inverse(elbow.transform().localToWorldMatrix())};
    GameObject& arm = runtime->createObject("Brazo");
    auto& skin = arm.addComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.bones = {&shoulder.transform(), &elbow.transform()};
    skin.setSharedMaterial(plain(Color::white()));
    Outline& outline = arm.addComponent<Outline>();
    outline.setOutlineColor({0.0f, 1.0f, 0.0f, 1.0f});
    outline.setOutlineWidth(6.0f);

    // 52 pixels a metre at the origin, which is the middle of the screen.
    const int cx = kWidth / 2, cy = kHeight / 2;
    Picture straight = draw();
    expectPixel(straight.mean(cx, cy - 26, 2), {255, 255, 255}, 1,
                "straight: the upper half above the elbow");
    expectPixel(straight.at(cx - 26, cy), {0, 0, 0}, 1, "straight: nothing beside the elbow");
    expectPixel(straight.at(cx + 16, cy - 26), {0, 255, 0}, 1, "straight: the outline beside the upper half");

    elbow.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Picture bent = draw();
    expectPixel(bent.at(cx, cy - 26), {0, 0, 0}, 1, "bent: nothing left above the elbow");
    expectPixel(bent.mean(cx - 26, cy, 2), {255, 255, 255}, 1, "bent: the upper half beside the elbow");
    expectPixel(bent.mean(cx, cy + 26, 2), {255, 255, 255}, 1, "bent: the lower half where it was");
    expectPixel(bent.at(cx - 55, cy), {0, 255, 0}, 1, "bent: the outline past the hand");
    expectPixel(bent.at(cx + 16, cy - 26), {0, 0, 0}, 1, "bent: no outline where the upper half was");

    skin.setSharedMaterial(plain({1.0f, 0.0f, 0.0f, 1.0f}));
    expectPixel(draw().mean(cx - 26, cy, 2), {255, 0, 0}, 1, "the swapped material on the deformed body");
}

// Also on a static box, whose fog is worked out at its vertices.
TEST_F(Drawing, FogMixesTowardTheFogColourWithDistance) {
    RenderSettings& settings = RenderSettings::current();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = {0.0f, 0.0f, 1.0f, 1.0f};
    settings.fogStartDistance = 0.0f;
    settings.fogEndDistance = 8.0f;
    settings.ambientLight = Color::white(); // so that the unlit Standard box shows its colour
    for (bool merged : {false, true}) {
        Camera& eye = camera();
        GameObject& b = box(Color::white());
        if (merged) {
            b.getComponent<MeshRenderer>()->setSharedMaterial(
                std::make_shared<Material>(Shader::find("Standard")));
            b.setStatic(true);
        }
        // The face is 3 m away: 5/8 of its colour is left.
        Picture p = draw();
        expectPixel(p.mean(kWidth / 2, kHeight / 2, 2), {159, 159, 255}, 4,
                    merged ? "a static box at 3 m in blue fog" : "white at 3 m in blue fog");
        runtime->destroy(eye.gameObject());
        runtime->destroy(b);
    }
}

TEST_F(Drawing, OnlyEnabledRenderersOnTheCamerasLayersDraw) {
    struct Case {
        const char* what;
        void (*change)(Camera&, GameObject&);
        bool drawn;
    };
    const Case cases[] = {
        {"as made", [](Camera&, GameObject&) {}, true},
        {"static, merged", [](Camera&, GameObject& b) { b.setStatic(true); }, true},
        {"renderer disabled",
         [](Camera&, GameObject& b) { b.getComponent<MeshRenderer>()->setEnabled(false); }, false},
        {"object inactive", [](Camera&, GameObject& b) { b.setActive(false); }, false},
        {"layer culled",
         [](Camera& c, GameObject& b) {
             b.setLayer(3);
             c.cullingMask = ~(1u << 3);
         },
         false},
        {"static and culled",
         [](Camera& c, GameObject& b) {
             b.setStatic(true);
             b.setLayer(3);
             c.cullingMask = ~(1u << 3);
         },
         false},
    };
    for (const Case& c : cases) {
        Camera& eye = camera();
        GameObject& b = box(Color::white());
        c.change(eye, b);
        Picture p = draw();
        EXPECT_EQ(p.at(kWidth / 2, kHeight / 2).r, c.drawn ? 255 : 0) << c.what;
        runtime->destroy(eye.gameObject());
        runtime->destroy(b);
    }
}

// An earlier camera's picture stays under a later one that clears only depth or nothing, and
// is wiped by one that clears the screen.
TEST_F(Drawing, ALaterCameraClearingTheScreenHidesTheEarlierOnes) {
    const struct {
        CameraClearFlags clear;
        bool earlierShows;
    } cases[] = {{CameraClearFlags::Skybox, false},
                 {CameraClearFlags::SolidColor, false},
                 {CameraClearFlags::Depth, true},
                 {CameraClearFlags::Nothing, true}};
    for (const auto& c : cases) {
        Camera& earlier = camera();
        earlier.depth = -1.0f;
        GameObject& b = box(Color::white());
        Camera& later = camera();
        later.clearFlags = c.clear;
        later.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        later.cullingMask = 0;
        Pixel middle = draw().at(kWidth / 2, kHeight / 2);
        EXPECT_EQ(middle.r, c.earlierShows ? 255 : 0) << int(c.clear);
        EXPECT_EQ(middle.b, 255) << int(c.clear);
        for (GameObject* object : {&earlier.gameObject(), &b, &later.gameObject()})
            runtime->destroy(*object);
    }
}

// The nearest of overlapping moving boxes shows, with or without their depth pass first (taken
// once their boxes add up to more than the screen, here with a wall behind them).
TEST_F(Drawing, TheNearestOfOverlappingMovingBoxesShows) {
    for (bool wall : {false, true}) {
        Camera& eye = camera();
        GameObject& near = box({1.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
        near.transform().setPosition({0.0f, 0.0f, -1.0f});
        GameObject& far = box({0.0f, 1.0f, 0.0f, 1.0f}, 3.0f);
        far.transform().setPosition({0.0f, 0.0f, 1.0f});
        GameObject& back = box({0.0f, 0.0f, 1.0f, 1.0f}, 40.0f);
        back.transform().setPosition({0.0f, 0.0f, 30.0f});
        back.setActive(wall);
        expectPixel(draw().at(kWidth / 2, kHeight / 2), {255, 0, 0}, 0, wall ? "with the wall" : "alone");
        for (GameObject* object : {&eye.gameObject(), &near, &far, &back})
            runtime->destroy(*object);
    }
}

// Merged static faces are drawn by the way they face: each side of a box shows to an eye out
// beyond it, whichever way it looks from.
TEST_F(Drawing, AStaticBoxShowsTheSideFacingTheEye) {
    GameObject& b = box(Color::white());
    b.setStatic(true);
    Camera& eye = camera();
    for (Vector3 from : {Vector3(4, 0, 0), Vector3(-4, 0, 0), Vector3(0, 4, 0.01f), Vector3(0, -4, 0.01f),
                         Vector3(0, 0, 4), Vector3(0, 0, -4), Vector3(3, 2.5f, -2)}) {
        eye.transform().setPosition(from);
        eye.transform().lookAt(Vector3(0.0f));
        EXPECT_EQ(draw().at(kWidth / 2, kHeight / 2).r, 255) << from.x << ", " << from.y << ", " << from.z;
    }
}

TEST_F(Drawing, MergedStaticGeometryFollowsAMove) {
    camera();
    GameObject& b = box(Color::white());
    b.setStatic(true);
    EXPECT_EQ(draw().at(kWidth / 2, kHeight / 2).r, 255);
    b.transform().setPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(draw().at(kWidth / 2, kHeight / 2).r, 0);
}

// Two floors side by side under a room's lamp between them, seen from above: the static one's light
// is worked out at its vertices, the other's per pixel. Mirrored points match, also after the
// lamp changes in each of the ways a game changes it.
TEST_F(Drawing, AStaticFloorIsLitAsAMovingOneAndFollowsItsLamp) {
    Camera& eye = camera();
    eye.transform().setPosition({0.0f, 6.0f, 0.0f});
    eye.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    auto matte = std::make_shared<Material>(Shader::find("Standard"));
    matte->setFloat("_Glossiness", 0.0f); // the static light has no highlight
    for (float side : {-1.0f, 1.0f}) {
        GameObject& floor = box(Color::white());
        floor.transform().setLocalScale({3.9f, 0.1f, 4.0f});
        floor.transform().setPosition({2.0f * side, 0.0f, 0.0f});
        floor.getComponent<MeshRenderer>()->setSharedMaterial(matte);
        floor.setStatic(side < 0.0f);
    }
    GameObject& lamp = runtime->createObject("Lampara");
    Light& light = lamp.addComponent<Light>();
    light.range = 6.0f;
    lamp.transform().setPosition({0.0f, 2.6f, 0.0f});
    struct Case {
        const char* what;
        void (*change)(Light&);
    };
    const Case cases[] = {
        {"as made", [](Light&) {}},
        {"moved along the gap",
         [](Light& l) {
             l.transform().setPosition({0.0f, 1.0f, 1.2f});
         }},
        {"red",
         [](Light& l) {
             l.color = {1.0f, 0.2f, 0.2f, 1.0f};
         }},
        {"shorter reach", [](Light& l) { l.range = 3.0f; }},
        {"a spot",
         [](Light& l) {
             l.type = LightType::Spot;
             l.spotAngle = 120.0f;
             l.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
         }},
        {"off", [](Light& l) { l.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        c.change(light);
        Picture p = draw();
        for (int dx : {8, 30, 60, 100, 140}) {
            for (int y : {kHeight / 2, kHeight / 4}) {
                std::string where =
                    std::string(c.what) + " at " + std::to_string(dx) + ", " + std::to_string(y);
                // Between its vertices the static light is straight: up to 7% off the curve where
                // it bends most, near the lamp and at the edge of its reach.
                expectPixel(p.mean(kWidth / 2 - 1 - dx, y, 2), p.mean(kWidth / 2 + dx, y, 2), 20, where);
            }
        }
    }
}

TEST_F(Drawing, TransparentColoursBlendOverWhatIsBehind) {
    camera();
    box({1.0f, 0.0f, 0.0f, 0.5f});
    expectPixel(draw().mean(kWidth / 2, kHeight / 2, 2), {128, 0, 0}, 2, "half red over black");
}

TEST_F(Drawing, ParticlesRiseFromAnEmittingSystem) {
    camera();
    runtime->createObject("Humo").addComponent<ParticleSystem>();
    Picture p = draw(60);
    int lit = 0;
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth; ++x)
            lit += p.at(x, y).r > 40;
    }
    EXPECT_GT(lit, 50);                            // above the emitter, after a second
    EXPECT_EQ(p.at(kWidth / 2, kHeight - 5).r, 0); // and nothing below it
}

TEST_F(Drawing, ImagesFadeWithTheirGroupAndShowOnlyTheirFill) {
    struct Case {
        const char* what;
        void (*setUp)(Image&, GameObject&);
        Pixel lowerLeft, upperRight;
    };
    const Case cases[] = {
        {"whole", [](Image&, GameObject&) {}, {255, 255, 255}, {255, 255, 255}},
        {"in a group at half alpha",
         [](Image&, GameObject& o) { o.addComponent<CanvasGroup>().alpha = 0.5f; },
         {128, 128, 128},
         {128, 128, 128}},
        {"filled half from the left",
         [](Image& i, GameObject&) {
             i.type = Image::Type::Filled;
             i.fillMethod = Image::FillMethod::Horizontal;
             i.setFillAmount(0.5f);
         },
         {255, 255, 255},
         {0, 0, 0}},
        {"a quarter clockwise from the bottom",
         [](Image& i, GameObject&) {
             i.type = Image::Type::Filled;
             i.fillMethod = Image::FillMethod::Radial360;
             i.setFillAmount(0.25f);
         },
         {255, 255, 255},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Camera& eye = camera();
        GameObject& panel = element({100.0f, 100.0f});
        Image& image = panel.addComponent<Image>();
        c.setUp(image, panel);
        Picture p = draw();
        const int cx = kWidth / 2, cy = kHeight / 2;
        expectPixel(p.mean(cx - 25, cy + 25, 2), c.lowerLeft, 2, std::string(c.what) + ", lower left");
        expectPixel(p.mean(cx + 25, cy - 25, 2), c.upperRight, 2, std::string(c.what) + ", upper right");
        runtime->destroy(eye.gameObject());
        runtime->destroy(panel.transform().parent()->gameObject());
    }
}

// Two opaque lids meeting across the middle of an overlay hide the box behind them; the box
// shows through a gap between them or a lid not quite opaque.
TEST_F(Drawing, OverlaysHideTheCamerasOnlyWhereOpaqueAndWhole) {
    const struct {
        const char* what;
        float gap, upperAlpha;
        int above, middle, below; // red at the middle and 20 pixels above and below it
    } cases[] = {{"shut", 0.0f, 1.0f, 0, 0, 0},
                 {"ajar", 6.0f, 1.0f, 0, 255, 0},
                 {"the upper lid at 98%", 0.0f, 0.98f, 5, 0, 0}};
    for (const auto& c : cases) {
        Camera& eye = camera();
        GameObject& b = box(Color::white());
        GameObject& upper = element({2.0f * kWidth, float(kHeight)});
        Transform& canvas = *upper.transform().parent();
        GameObject& lower = runtime->createObject("Elemento");
        lower.transform().setParent(&canvas, false);
        lower.addComponent<RectTransform>().setSizeDelta({2.0f * kWidth, float(kHeight)});
        for (GameObject* lid : {&upper, &lower}) {
            float side = lid == &upper ? 1.0f : -1.0f;
            lid->getComponent<RectTransform>()->setAnchoredPosition({0.0f, side * (kHeight + c.gap) / 2.0f});
            lid->addComponent<Image>().color = Color::black();
        }
        upper.getComponent<Image>()->color.a = c.upperAlpha;
        Picture p = draw();
        const int cx = kWidth / 2, cy = kHeight / 2;
        EXPECT_NEAR(p.at(cx, cy - 20).r, c.above, 2) << c.what;
        EXPECT_NEAR(p.at(cx, cy).r, c.middle, 2) << c.what;
        EXPECT_NEAR(p.at(cx, cy + 20).r, c.below, 2) << c.what;
        for (GameObject* object : {&eye.gameObject(), &b, &canvas.gameObject()})
            runtime->destroy(*object);
    }
}

TEST_F(Drawing, RichTextRunsKeepTheirColours) {
    camera();
    RichText& text = element({300.0f, 100.0f}).addComponent<RichText>();
    text.text = "<color=#FF0000>ROJO</color> BLANCO";
    text.fontSize = 40.0f;
    text.alignment = TextAnchor::MiddleCenter;
    Picture p = draw();
    int red = 0, white = 0, redRight = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Pixel px = p.at(x, y);
            bool isRed = px.r > 200 && px.g < 60 && px.b < 60;
            red += isRed;
            redRight += isRed && x > kWidth / 2;
            white += px.r > 200 && px.g > 200 && px.b > 200;
        }
    }
    EXPECT_GT(red, 150);
    EXPECT_GT(white, 250);
    EXPECT_EQ(redRight, 0); // the red run comes first
}

} // namespace
