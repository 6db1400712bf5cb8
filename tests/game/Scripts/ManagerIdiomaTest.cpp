/*
 * Loads scenes that hold translated texts and checks which language is applied, how the texts then
 * look and what ends up in i.dat. With the device language fixed, a test builds a world and starts
 * a scene; the manager picks its language and announces it in the first frame. Later calls on the
 * same manager switch the language, and the announcement count shows whether a call applied
 * anything. File bytes are compared as well, because a rewrite that stores the same language would
 * not show in the loaded string.
 */
#include "tests/support/GameWorld.h"

#include "Scripts/CentroDeDatos.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/UI/TextoTraductor.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <fstream>
#include <gtest/gtest.h>

using coretest::GameWorld;

namespace {

// The device's language for one test, put back afterwards.
struct SystemLanguage {
    explicit SystemLanguage(engine::SystemLanguage language) {
        engine::Application::overrideSystemLanguage(language);
    }
    // The override is static and would carry over into later tests. Declared before the world,
    // this object is destroyed after it, so the language holds for the world's whole life.
    ~SystemLanguage() { engine::Application::overrideSystemLanguage(std::nullopt); }
};

struct Shown {
    std::string text;
    float size;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << '"' << s.text << "\" " << s.size;
}

struct LanguageWorld : GameWorld {
    explicit LanguageWorld(const std::string& name) : GameWorld(name) {}

    // Loads the scene, counts the manager's announcements and runs its first frame.
    ManagerIdioma& start(const std::string& scene, const std::string& saved = {}) {
        // The save has to be on disk before the scene loads; the temporary stream closes at the
        // end of this statement. An empty string writes no file, which makes it a first run.
        if (!saved.empty()) std::ofstream(folder / "i.dat", std::ios::binary) << saved;
        EXPECT_TRUE(runtime.loadSceneNow(scene));
        ManagerIdioma& manager = *ManagerIdioma::managerIdioma;
        // Added after the load but before the first frame, so a language applied in that frame is
        // counted.
        manager.OnLanguageChanged.add([this] { ++announced; });
        frames(1);
        return manager;
    }
    // A missing object, or one without a Text, gives "(none)" at size 0, so the comparison fails
    // with a readable value.
    Shown plain(const std::string& object) const {
        auto* text = runtime.find(object) ? runtime.find(object)->getComponent<engine::Text>() : nullptr;
        return text ? Shown{text->text, float(text->fontSize)} : Shown{"(none)", 0};
    }
    Shown rich(const std::string& object) const {
        auto* text = runtime.find(object)->getComponent<engine::RichText>();
        return {text->text, text->fontSize};
    }

    int announced = 0;
};

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A save file holding s as another build wrote it, with its own library name, so that a
// rewrite by this build shows in the bytes.
std::string savedByAnotherBuild(std::optional<std::string> s) {
    LanguageWorld writer("idioma-writer");
    CentroDeDatos::GuardarString("i", s);
    writer.runtime.files().flush();
    std::string bytes = fileBytes(writer.folder / "i.dat");
    // Both names are 14 characters long and differ only in case, so nothing else in the file
    // shifts. If the name were not found, replace would throw.
    return bytes.replace(bytes.find("sextahora-game"), 14, "sextahora-GAME");
}

} // namespace

TEST(ManagerIdioma, TheFirstRunFollowsTheDeviceAndStoresTheChoice) {
    struct Case {
        engine::SystemLanguage device;
        const char* idioma;
        Shown plain, rich, both;
    };
    // The French row shows the fallback: a device language that is neither Spanish nor English
    // gives "en".
    const Case cases[] = {
        {engine::SystemLanguage::Spanish, "es", {"Hola", 20}, {"Adiós", 13.5f}, {"Ambos", 13}},
        {engine::SystemLanguage::English, "en", {"Hello", 22}, {"Bye", 14.5f}, {"Both", 12}},
        {engine::SystemLanguage::French, "en", {"Hello", 22}, {"Bye", 14.5f}, {"Both", 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        SystemLanguage device(c.device);
        LanguageWorld world("idioma-first");
        ManagerIdioma& manager = world.start("ConIdioma");
        EXPECT_EQ(manager.idioma, c.idioma);
        EXPECT_EQ(manager.ObtenerIdioma(), std::string(c.idioma) == "es");
        EXPECT_EQ(world.announced, 1);
        EXPECT_EQ(CentroDeDatos::CargarString("i"), c.idioma);
        EXPECT_EQ(world.plain("Plano"), c.plain);
        EXPECT_EQ(world.rich("Rico"), c.rich);
        // With both elements only the plain one is written, its size cut toward zero.
        EXPECT_EQ(world.plain("Ambos"), c.both);
        // "editor" at size 10 is what the scene itself holds, so this element was left alone.
        EXPECT_EQ(world.rich("Ambos"), (Shown{"editor", 10}));
        EXPECT_EQ(manager.textoTraductor.size(), 3u) << "the inactive text is not registered";
    }
}

TEST(ManagerIdioma, ASavedLanguageWinsAndAnyOtherContentChangesNothing) {
    // The device differs from the saved "en", so getting English proves that the file won. For
    // "fr" and the empty save, falling back to the device would show "Hola" at 20 instead of
    // "editor" at 10.
    SystemLanguage device(engine::SystemLanguage::Spanish);
    struct Case {
        const char* name;
        std::string saved;
        std::optional<std::string> idioma;
        Shown plain;
        int announced;
    };
    const Case cases[] = {
        {"english", savedByAnotherBuild("en"), "en", {"Hello", 22}, 1},
        {"spanish", savedByAnotherBuild("es"), "es", {"Hola", 20}, 1},
        {"another code", savedByAnotherBuild("fr"), "fr", {"editor", 10}, 0},
        {"none", savedByAnotherBuild(std::nullopt), std::nullopt, {"editor", 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageWorld world("idioma-saved");
        ManagerIdioma& manager = world.start("ConIdioma", c.saved);
        EXPECT_EQ(manager.idioma, c.idioma);
        // True for everything except "en": "fr" counts, and so does nullopt, which compares
        // unequal to any string.
        EXPECT_TRUE(manager.ObtenerIdioma() == (c.idioma != "en"));
        EXPECT_EQ(world.plain("Plano"), c.plain);
        EXPECT_EQ(world.announced, c.announced);
        world.runtime.files().flush();
        // Compares two booleans: the bytes must be unchanged exactly when nothing was announced.
        // Applying the saved "en" stores "en" again, but with this build's library name, so the
        // bytes differ.
        EXPECT_EQ(fileBytes(world.folder / "i.dat") == c.saved, c.announced == 0)
            << "the file is rewritten whenever a language is applied";
    }
}

TEST(ManagerIdioma, SwitchingReappliesEveryRegisteredText) {
    SystemLanguage device(engine::SystemLanguage::English);
    LanguageWorld world("idioma-switch");
    ManagerIdioma& manager = world.start("ConIdioma");
    // Shown after the scene loaded: translated as it is enabled, but never registered.
    engine::GameObject* hidden = nullptr;
    for (auto& object : world.runtime.objects()) {
        if (object->name() == "Oculto") hidden = object.get();
    }
    ASSERT_NE(hidden, nullptr);
    hidden->setActive(true);
    EXPECT_EQ(world.plain("Oculto"), (Shown{"Hidden", 31}));

    struct Case {
        int value;
        const char* idioma;
        Shown plain;
        int announced;
    };
    // The rows share one manager, so their order matters. The start already counted 1; value 1
    // makes it 2, the unknown values 2 and -1 leave it there, and each 0 adds one, even when
    // English is already set.
    const Case cases[] = {
        {1, "es", {"Hola", 20}, 2},  {2, "es", {"Hola", 20}, 2},  {-1, "es", {"Hola", 20}, 2},
        {0, "en", {"Hello", 22}, 3}, {0, "en", {"Hello", 22}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        manager.EstablecerIdioma(c.value);
        EXPECT_EQ(manager.idioma, c.idioma);
        EXPECT_EQ(world.plain("Plano"), c.plain);
        EXPECT_EQ(world.announced, c.announced);
        EXPECT_EQ(CentroDeDatos::CargarString("i"), c.idioma);
        EXPECT_EQ(world.plain("Oculto"), (Shown{"Hidden", 31})) << "not in the registry";
    }
}

TEST(ManagerIdioma, KeepsTheFirstManagerAcrossScenesAndTranslatesTheNextScene) {
    SystemLanguage device(engine::SystemLanguage::English);
    LanguageWorld world("idioma-scenes");
    ManagerIdioma& manager = world.start("ConIdioma");
    // A copy that ran its first frame would read this file and rewrite it.
    world.runtime.files().flush();
    std::string foreign = savedByAnotherBuild("es");
    // The flush above has already put the first start's own save on disk, so it cannot land on top
    // of these bytes later.
    std::ofstream(world.folder / "i.dat", std::ios::binary) << foreign;

    ASSERT_TRUE(world.runtime.loadSceneNow("OtraConIdioma"));
    world.frames(2);
    EXPECT_EQ(ManagerIdioma::managerIdioma.get(), &manager);
    EXPECT_EQ(world.countNamed("ManagerIdioma"), 1);
    EXPECT_EQ(world.plain("Segundo"), (Shown{"Second", 22}));
    EXPECT_EQ(fileBytes(world.folder / "i.dat"), foreign);
    // The first scene had three registered texts; they are gone from the list, and switching now
    // reaches only the new scene's text.
    ASSERT_EQ(manager.textoTraductor.size(), 1u) << "the registry is the new scene's";
    manager.Español();
    EXPECT_EQ(world.plain("Segundo"), (Shown{"Segundo", 20}));
}

TEST(TextoTraductor, WithoutAManagerTheTextStaysAsTheDataSetIt) {
    LanguageWorld world("idioma-none");
    ASSERT_TRUE(world.runtime.loadSceneNow("SinManager"));
    world.frames(1);
    EXPECT_EQ(world.plain("Plano"), (Shown{"editor", 10}));
}
