// The scene's reader loads ahead the asset kinds the engine names to it: a load over frames
// takes them decoded, and a file that does not read is read again by the build, which says
// what is wrong with it as a load at once does.
#include "tests/support/TestRuntime.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace engine;

namespace {

// {"note": "text"}, and the thread that read it.
class Note : public Asset {
public:
    std::string text;
    std::thread::id readOn;

    static std::shared_ptr<Note> loadAsset(ResourceCache& cache, const std::string& path) {
        std::optional<Json> json = cache.readJson(path);
        if (!json) return nullptr;
        LoadContext context(cache.file(path, ".json").string());
        context.field = "note";
        auto note = std::make_shared<Note>();
        try {
            Codec<std::string>::read(json->value("note", Json()), note->text, context);
        } catch (const LoadError& e) {
            Log::error(e.what());
            return nullptr;
        }
        note->readOn = std::this_thread::get_id();
        return note;
    }
};

// {"cover": "Notes/..."}: an asset that holds another.
class NoteBook : public Asset {
public:
    std::shared_ptr<Note> cover;
    std::thread::id readOn;

    static std::shared_ptr<NoteBook> loadAsset(ResourceCache& cache, const std::string& path) {
        std::optional<Json> json = cache.readJson(path);
        if (!json) return nullptr;
        auto book = std::make_shared<NoteBook>();
        book->cover = cache.load<Note>(json->value("cover", ""));
        book->readOn = std::this_thread::get_id();
        return book;
    }
};

class NoteHolder : public Behaviour {
public:
    std::shared_ptr<Note> note;
    std::shared_ptr<NoteBook> book;
    static void reflect(Reflector<NoteHolder>& r) {
        r.field("note", &NoteHolder::note).field("book", &NoteHolder::book);
    }
};

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A data folder of two scenes, each holding one note: a good one and one whose note is no string.
struct NoteData {
    testsupport::TempFolder root{"scene-file-notes"};
    NoteData() {
        TypeRegistry::add<NoteHolder>("NoteHolder");
        ResourceCache::readAheadAs<Note>(".json", "note");
        ResourceCache::readAheadAs<NoteBook>(".json", "cover");
        write(root / "ProjectSettings.json", R"({ "tags": [], "layers": {} })");
        write(root / "Resources/Notes/Good.json", R"({ "note": "hola" })");
        write(root / "Resources/Notes/Bad.json", R"({ "note": 5 })");
        write(root / "Resources/Notes/Book.json", R"({ "cover": "Notes/Good" })");
        write(root / "scenes/Book.json", R"({ "objects": [ { "name": "Holder", "components": [
                                            { "type": "NoteHolder", "book": "Notes/Book" } ] } ] })");
        for (const char* name : {"Good", "Bad"}) {
            write(root / "scenes" / (std::string(name) + ".json"),
                  fmt::format(R"({{ "objects": [ {{ "name": "Holder", "components": [
                                  {{ "type": "NoteHolder", "note": "Notes/{}" }} ] }} ] }})",
                              name));
        }
    }
};

enum class Way { Now, Async };

// Loads the scene, at once or over frames, and gives its holder's note.
std::shared_ptr<Note> loadNote(testsupport::TestRuntime& world, const std::string& scene, Way way) {
    if (way == Way::Now) {
        world.runtime.loadSceneNow(scene);
    } else {
        auto loading = SceneManager::loadSceneAsync(scene);
        while (!loading->isDone())
            world.frames(1);
    }
    NoteHolder* holder = world.runtime.findObjectOfType<NoteHolder>();
    return holder ? holder->note : nullptr;
}

std::shared_ptr<NoteBook> loadBook(testsupport::TestRuntime& world, Way way) {
    loadNote(world, "Book", way);
    NoteHolder* holder = world.runtime.findObjectOfType<NoteHolder>();
    return holder ? holder->book : nullptr;
}

} // namespace

TEST(SceneFile, ALoadOverFramesTakesTheAssetsItsReaderDecoded) {
    NoteData data;
    for (Way way : {Way::Now, Way::Async}) {
        testsupport::TestRuntime world("scene-file-good", data.root);
        std::shared_ptr<Note> note = loadNote(world, "Good", way);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text, "hola");
        EXPECT_EQ(note->path(), "Notes/Good");
        EXPECT_EQ(note->readOn == std::this_thread::get_id(), way == Way::Now)
            << "at once the caller reads it; over frames the reader does";
        EXPECT_EQ(Resources::load<Note>("Notes/Good"), note) << "the build's cache keeps what it took";
    }
}

TEST(SceneFile, ABadAssetReadAheadGivesTheErrorOfALoadAtOnce) {
    NoteData data;
    std::vector<std::string> errors;
    for (Way way : {Way::Now, Way::Async}) {
        testsupport::TestRuntime world("scene-file-bad", data.root);
        LogCapture log;
        EXPECT_EQ(loadNote(world, "Bad", way), nullptr);
        ASSERT_EQ(log.errors(), 1) << int(way);
        errors.push_back(log.lines().front().text);
    }
    EXPECT_NE(errors[0].find("Bad.json, field 'note': expected a string"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], errors[0]);
}

// An asset that holds another comes with it, as one: the held one is what the cache gives for
// its path. Where the build has that path loaded already, it loads the holder itself, around
// the asset it has.
TEST(SceneFile, AnAssetReadAheadHoldsWhatTheBuildGivesForItsPaths) {
    NoteData data;
    for (bool coverLoadedBefore : {false, true}) {
        SCOPED_TRACE(coverLoadedBefore ? "the cover loaded before" : "nothing loaded before");
        testsupport::TestRuntime world("scene-file-book", data.root);
        std::shared_ptr<Note> before = coverLoadedBefore ? Resources::load<Note>("Notes/Good") : nullptr;
        std::shared_ptr<NoteBook> book = loadBook(world, Way::Async);
        ASSERT_NE(book, nullptr);
        ASSERT_NE(book->cover, nullptr);
        EXPECT_EQ(book->cover, Resources::load<Note>("Notes/Good"));
        EXPECT_EQ(book->readOn == std::this_thread::get_id(), coverLoadedBefore);
        if (before) {
            EXPECT_EQ(book->cover, before);
        }
    }
}
