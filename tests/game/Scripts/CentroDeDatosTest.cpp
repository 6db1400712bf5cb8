/*
 * Pins down the saved-data files byte by byte and the rules for reading them back. A save is
 * compared with a record assembled from hex digits, and hand-made files, some valid and some
 * broken, are written to the same folder for the loads to read. The values live in static fields
 * that outlast a test, so tests fill or reset them before a load whose effect they check. Saves
 * reach the disk through the runtime's file queue, so a test that reads the raw bytes of a
 * finished save flushes it first. The remaining tests cover refused keys, failed writes and files
 * that must not be overwritten.
 */
#include "tests/support/GameWorld.h"

#include "Scripts/CentroDeDatos.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

using coretest::GameWorld;
namespace fs = std::filesystem;

namespace {

// Bytes from hex digits; spaces and '|' only separate.
std::string hex(std::string_view digits) {
    // high holds the first digit of a pair, or -1 while none is waiting. "0C" stores 0, then
    // pushes 0 << 4 | 12, the byte 12. Digits must come in pairs, since a lone last one is
    // dropped.
    std::string bytes;
    int high = -1;
    for (char c : digits) {
        if (c == ' ' || c == '|') continue;
        // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give
        // 15.
        int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0)
            high = v;
        else
            bytes.push_back(char(high << 4 | v)), high = -1;
    }
    return bytes;
}

// Worked out by hand from the format: the stream header (root 1, header -1, version 1.0),
// the game's and the engine's library records (ids 2 and 3), and the class record (id 1)
// with its five member names, their kinds (Int32, Single, String, Int32 array, array of the
// engine's image class in library 3) and its library, 2.
const std::string kRecordStart = hex("00 01000000 FFFFFFFF 01000000 00000000") +              //
                                 hex("0C 02000000 0E") + "sextahora-game" +                   //
                                 hex("0C 03000000 10") + "sextahora-engine" +                 //
                                 hex("05 01000000 13") + "CentroDeDatos+Datos" +              //
                                 hex("05000000 08") + "datosInt" + hex("0A") + "datosFloat" + //
                                 hex("0B") + "datosString" + hex("0D") + "datosArrayInt" +    //
                                 hex("0E") + "datosTexture2D" +                               //
                                 hex("00 00 01 07 04 | 08 | 0B | 08 | 10") + "engine.Texture[]" +
                                 hex("03000000 | 02000000");

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the next load opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Counts the process's open descriptors through Linux's /proc. The listing itself holds one open
// while it counts, which adds the same amount to a count taken before and one taken after.
int openFiles() {
    return int(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

struct Store : GameWorld {
    Store() : GameWorld("centro") {
        // The image array is static and a missing file leaves it alone, so a value from an earlier
        // test would otherwise carry over into this one.
        CentroDeDatos::datosTexture2D.reset();
        EXPECT_EQ(CentroDeDatos::rutaArchivo(), folder.string());
    }
    fs::path file(const std::string& key) const { return folder / (key + ".dat"); }
    // The file of key once every save made so far has reached the disk.
    std::string onDisk(const std::string& key) {
        runtime.files().flush();
        return fileBytes(file(key));
    }
};

} // namespace

TEST(CentroDeDatos, WritesTheRecordByteForByte) {
    struct Case {
        const char* name;
        std::function<void()> save;
        // Members come as integer, float, string, integer array and image array, with 0A for an
        // empty one and 0B closing the message. Numbers are little-endian: 5 is 05000000, and 1.5,
        // which is 3FC00000, becomes 0000C03F.
        std::string values; // after the class record: the members, the arrays, the message end
    };
    // A string is 06, its id 4 (1 to 3 are taken), its length and its UTF-8 bytes. The length
    // counts bytes, so "año" has 4. It is stored seven bits at a time, low bits first, with the
    // top bit meaning more follows: 200 = 72 + 128 gives C8 01.
    const Case cases[] = {
        {"language", [] { CentroDeDatos::GuardarString("i", "en"); },
         hex("00000000 00000000 | 06 04000000 02") + "en" + hex("0A | 0A | 0B")},
        {"integer", [] { CentroDeDatos::GuardarInt("i", 5); }, hex("05000000 00000000 0A 0A 0A 0B")},
        {"negative integer", [] { CentroDeDatos::GuardarInt("i", -2); },
         hex("FEFFFFFF 00000000 0A 0A 0A 0B")},
        {"float", [] { CentroDeDatos::GuardarFloat("i", 1.5f); }, hex("00000000 0000C03F 0A 0A 0A 0B")},
        {"integer array",
         [] {
             // An array is not written in place: 09 with id 4 refers to a record after the
             // members, which gives 0F, the same id, the length 2, the kind 08 and then the values
             // 1 and 2.
             CentroDeDatos::GuardarArrayInt("i", std::vector<std::int32_t>{1, 2});
         },
         hex("00000000 00000000 0A | 09 04000000 | 0A | 0F 04000000 02000000 08 01000000 02000000 | 0B")},
        {"empty integer array", [] { CentroDeDatos::GuardarArrayInt("i", std::vector<std::int32_t>{}); },
         hex("00000000 00000000 0A 09 04000000 0A | 0F 04000000 00000000 08 | 0B")},
        {"empty string", [] { CentroDeDatos::GuardarString("i", ""); },
         hex("00000000 00000000 06 04000000 00 0A 0A 0B")},
        {"none string", [] { CentroDeDatos::GuardarString("i", std::nullopt); },
         hex("00000000 00000000 0A 0A 0A 0B")},
        {"accented string", [] { CentroDeDatos::GuardarString("i", "año"); },
         hex("00000000 00000000 06 04000000 04 61 C3B1 6F 0A 0A 0B")},
        {"long string", [] { CentroDeDatos::GuardarString("i", std::string(200, 'x')); },
         hex("00000000 00000000 06 04000000 C8 01") + std::string(200, 'x') + hex("0A 0A 0B")},
        {"three empty image slots",
         [] { CentroDeDatos::GuardarTexture2D("i", std::vector<std::shared_ptr<engine::Texture>>(3)); },
         hex("00000000 00000000 0A 0A 09 04000000 | 07 04000000 00 01000000 03000000 04 0E") +
             "engine.Texture" + hex("03000000 0D 03 | 0B")},
        {"unknown kind", [] { CentroDeDatos::GuardarDatos("int", "i"); },
         hex("00000000 00000000 0A 0A 0A 0B")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        CentroDeDatos::datosInt = 5; // another kind's field must not leak into the record
        CentroDeDatos::datosFloat = 1.5f;
        c.save();
        // Compares the whole file, so a stray byte after the end or a changed class record fails
        // as well.
        EXPECT_EQ(store.onDisk("i"), kRecordStart + c.values);
    }
}

TEST(CentroDeDatos, LoadsWhatItSavedAndEmptiesForOtherKinds) {
    Store store;
    // A missing file: 0, 0.0, "" and no integer array.
    EXPECT_EQ(CentroDeDatos::CargarString("i"), "");
    EXPECT_EQ(CentroDeDatos::CargarInt("i"), 0);
    EXPECT_EQ(CentroDeDatos::CargarFloat("i"), 0.0f);
    EXPECT_EQ(CentroDeDatos::CargarArrayInt("i"), std::nullopt);

    CentroDeDatos::GuardarString("i", "en");
    CentroDeDatos::GuardarString("i", "es");
    EXPECT_EQ(CentroDeDatos::CargarString("i"), "es") << "the second save replaces the first";
    EXPECT_EQ(CentroDeDatos::CargarInt("i"), 0) << "the integer member of a string file is empty";
    EXPECT_EQ(CentroDeDatos::CargarArrayInt("i"), std::nullopt);
    EXPECT_EQ(CentroDeDatos::datosString, "es") << "a load touches only its own kind";

    CentroDeDatos::GuardarString("n", std::nullopt);
    EXPECT_EQ(CentroDeDatos::CargarString("n"), std::nullopt) << "none is not the empty string";
    CentroDeDatos::GuardarInt("n", -7);
    EXPECT_EQ(CentroDeDatos::CargarInt("n"), -7);
    CentroDeDatos::GuardarFloat("f", -0.25f);
    EXPECT_EQ(CentroDeDatos::CargarFloat("f"), -0.25f);
    // The largest 32-bit value and a negative one show that neither sign nor range is lost on the
    // way.
    CentroDeDatos::GuardarArrayInt("a", std::vector<std::int32_t>{3, -1, 2147483647});
    EXPECT_EQ(CentroDeDatos::CargarArrayInt("a"), (std::vector<std::int32_t>{3, -1, 2147483647}));

    // 300 empty slots do not fit the one-byte count seen in the three-slot record (0D 03), so this
    // also covers a run longer than 255.
    CentroDeDatos::GuardarTexture2D("t", std::vector<std::shared_ptr<engine::Texture>>(300));
    // Emptied first, so the 300 slots found below must have been read from the file.
    CentroDeDatos::datosTexture2D.reset();
    ASSERT_TRUE(CentroDeDatos::CargarTexture2D("t").has_value());
    EXPECT_EQ(CentroDeDatos::datosTexture2D->size(), 300u);
    // A missing file leaves the image array as it was.
    EXPECT_EQ(CentroDeDatos::CargarTexture2D("ninguno")->size(), 300u);
}

TEST(CentroDeDatos, ReadsFilesFromOtherBuildsWithOtherNamesAndIds) {
    Store store;
    // Other library names and ids, the members in another order, the string as a reference
    // to a later record, and the integer array in the general array record.
    std::string other = hex("00 01000000 FFFFFFFF 01000000 00000000") +                          //
                        hex("0C 07000000 0D") + "Other.Scripts" +                                //
                        hex("0C 0C000000 0C") + "Other.Engine" +                                 //
                        hex("05 01000000 13") + "CentroDeDatos+Datos" + hex("05000000") +        //
                        hex("0B") + "datosString" + hex("08") + "datosInt" +                     //
                        hex("0E") + "datosTexture2D" + hex("0D") + "datosArrayInt" +             //
                        hex("0A") + "datosFloat" +                                               //
                        hex("01 00 04 07 00 | 08 | 10") + "Picture.Pictures" + hex("0C000000") + //
                        hex("08 | 0B | 07000000") +                                              //
                        hex("09 14000000 | 2A000000 | 0A | 09 15000000 | 00002040") +            //
                        hex("06 14000000 02") + "es" +                                           //
                        hex("07 15000000 00 01000000 02000000 00 08 03000000 04000000 | 0B");
    // Ids 20 and 21 (14 and 15 in hex) are referred to before their records appear, so references
    // can be resolved only after the members are read. In between, 2A000000 is 42 and 00002040 is
    // the float 2.5. The array's 07 record gives one dimension and length 2, then 3 and 4.
    writeBytes(store.file("otro"), other);

    engine::LogCapture log;
    EXPECT_EQ(CentroDeDatos::CargarString("otro"), "es");
    EXPECT_EQ(CentroDeDatos::CargarInt("otro"), 42);
    EXPECT_EQ(CentroDeDatos::CargarFloat("otro"), 2.5f);
    EXPECT_EQ(CentroDeDatos::CargarArrayInt("otro"), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(log.errors(), 0);
}

TEST(CentroDeDatos, ADamagedOrForeignFileReadsAsMissingWithOneLine) {
    // The three good records are the starting points: most rows below change one spot in one of
    // them, so the rejection can be put down to that change.
    const std::string good = kRecordStart + hex("00000000 00000000 06 04000000 02") + "es" + hex("0A 0A 0B");
    const std::string goodArray =
        kRecordStart +
        hex("00000000 00000000 0A 09 04000000 0A 0F 04000000 02000000 08 01000000 02000000 0B");
    const std::string goodImages = kRecordStart + hex("00000000 00000000 0A 0A 09 04000000") +
                                   hex("07 04000000 00 01000000 02000000 04 0E") + "engine.Texture" +
                                   hex("03000000 0D 02 0B");
    // Takes the bytes by value, so the good record stays intact for the next row. The last match
    // is replaced because short patterns may also occur earlier, and a pattern that is absent
    // makes replace() throw instead of leaving the bytes valid.
    auto replaced = [](std::string bytes, const std::string& from, const std::string& to) {
        return bytes.replace(bytes.rfind(from), from.size(), to);
    };
    struct Case {
        std::string name;
        std::string bytes;
    };
    // Some rows lie about size: 7F announces 127 bytes where a few remain, and 0D 03 claims three
    // empty slots in an array of two. The six-byte length is one byte longer than a 32-bit value
    // needs at seven bits each.
    std::vector<Case> cases = {
        {"empty", ""},
        {"text", "{\"i\": \"es\"}"},
        {"another class", replaced(good, "CentroDeDatos+Datos", "CentroDeDatos+Otros")},
        {"another version", replaced(good, hex("01000000 00000000 0C"), hex("02000000 00000000 0C"))},
        {"an unknown record type", replaced(good, hex("0A 0B"), hex("0A 15"))},
        {"a string past the end", replaced(good, hex("02") + "es", hex("7F") + "es")},
        {"a length of six bytes", replaced(good, hex("02") + "es", hex("80 80 80 80 80 01"))},
        {"bytes after the end", good + hex("00")},
        {"a second message end", good + hex("0B")},
        {"a negative array length", replaced(goodArray, hex("02000000 08"), hex("FFFFFFFF 08"))},
        {"an array past the end", replaced(goodArray, hex("02000000 08"), hex("03000000 08"))},
        {"a reference to nothing",
         replaced(goodArray, hex("0F 04000000 02000000 08 01000000 02000000 0B"), hex("0B"))},
        {"an object nobody refers to", replaced(good, hex("0A 0A 0B"), hex("0A 0A 06 09000000 00 0B"))},
        {"an image that is not empty", replaced(goodImages, hex("0D 02 0B"), hex("0A 09 05000000 0B"))},
        {"more empty slots than the array", replaced(goodImages, hex("0D 02 0B"), hex("0D 03 0B"))},
        {"a 64-bit integer member", replaced(good, hex("04 08 0B 08"), hex("04 09 0B 08"))},
        {"a member named twice", replaced(good, hex("0A") + "datosFloat", hex("08") + "datosInt")},
        {"an undeclared library", replaced(good, hex("03000000 02000000"), hex("05000000 02000000"))},
    };
    // Each shorter beginning of the good file must be refused, even the one lacking just the final
    // 0B. Length 0 is the "empty" row, and the full length is left out because it is valid.
    for (std::size_t n = 1; n < good.size(); ++n)
        cases.push_back({"cut at " + std::to_string(n), good.substr(0, n)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        writeBytes(store.file("i"), c.bytes);
        // Filled with values a failed load must clear. Although only the string is asked for, a
        // damaged file resets the integer and the integer array too.
        CentroDeDatos::datosInt = 9;
        CentroDeDatos::datosArrayInt = std::vector<std::int32_t>{1};
        int before = openFiles();
        engine::LogCapture log;
        EXPECT_EQ(CentroDeDatos::CargarString("i"), "");
        EXPECT_EQ(CentroDeDatos::datosInt, 0);
        EXPECT_EQ(CentroDeDatos::datosArrayInt, std::nullopt);
        EXPECT_EQ(log.errors(store.file("i").string()), 1);
        // Counts lines of any kind, so an extra warning beside the one error would fail.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(openFiles(), before) << "every handle is closed";
    }

    Store store;
    // A folder in the file's place is a different failure from bad contents and has its own
    // message.
    fs::create_directory(store.file("i"));
    engine::LogCapture log;
    EXPECT_EQ(CentroDeDatos::CargarString("i"), "");
    EXPECT_EQ(log.errors("a folder"), 1);
}

TEST(CentroDeDatos, RefusesKeysThatAreNotPlainNames) {
    Store store;
    // The folder exists, so "sub/i" would have somewhere to go if the key were accepted; that
    // gives the emptiness check below its meaning.
    fs::create_directories(store.folder / "sub");
    for (std::string key : {"../fuera", "sub/i", "a.b", "", "con espacio", "ñ", "/tmp/i", "i\n"}) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        CentroDeDatos::GuardarString(key, "es");
        EXPECT_EQ(log.errors("not a plain name"), 1);
        // Set to something else, so the "" below has to come from the refused load.
        CentroDeDatos::datosString = "es";
        EXPECT_EQ(CentroDeDatos::CargarString(key), "") << "a refused key reads as missing";
        // The capture spans both calls: one line from the save and one from the load make 2.
        EXPECT_EQ(log.errors("not a plain name"), 2);
    }
    EXPECT_TRUE(fs::is_empty(store.folder / "sub"));
    EXPECT_FALSE(fs::exists(store.folder.parent_path() / "fuera.dat"));
    // The accepted keys show what a plain name may hold: letters of either case, digits, an
    // underscore and a hyphen.
    for (std::string key : {"i", "Clave_2-b"}) {
        CentroDeDatos::GuardarString(key, "ok");
        EXPECT_EQ(CentroDeDatos::CargarString(key), "ok") << key;
    }
}

TEST(CentroDeDatos, AFailedSaveKeepsTheOldValue) {
    Store store;
    CentroDeDatos::GuardarString("i", "en");
    // onDisk() flushes, so this first save is finished before its temporary name is blocked below.
    const std::string before = store.onDisk("i");
    struct Case {
        const char* name;
        std::function<void()> save;
        const char* error;
    };
    // Only the first row depends on the blocked name. The image rows are turned down for their
    // contents: a real image cannot be stored, and 5000 slots are too many where 300 were
    // accepted.
    const Case cases[] = {
        {"the write fails", [] { CentroDeDatos::GuardarString("i", "es"); }, "could not be written"},
        {"an image with contents",
         [] { CentroDeDatos::GuardarTexture2D("i", std::vector{std::make_shared<engine::Texture>()}); },
         "empty image slots"},
        {"too many image slots",
         [] { CentroDeDatos::GuardarTexture2D("i", std::vector<std::shared_ptr<engine::Texture>>(5000)); },
         "empty image slots"},
    };
    // The temporary file cannot be made where a folder of its name stands.
    fs::path temporary = store.folder / ("i.dat." + std::to_string(::getpid()) + ".tmp");
    fs::create_directory(temporary);
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it out
    // of the way.
    fs::create_directory(temporary / "lleno");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        c.save();
        // The flush inside onDisk() comes before the errors are counted, so a queued write has
        // been tried and its failure logged by then.
        EXPECT_EQ(store.onDisk("i"), before);
        EXPECT_EQ(log.errors(c.error), 1);
        EXPECT_EQ(CentroDeDatos::CargarString("i"), "en");
    }
}

TEST(CentroDeDatos, AnUnreadableFileIsNeverOverwrittenAndADamagedOneIsCopiedAside) {
    {
        Store store;
        fs::create_directory(store.file("i"));
        engine::LogCapture log;
        CentroDeDatos::GuardarString("i", "es");
        // Checked with no flush, so the refusal must be logged by the time the save returns.
        EXPECT_EQ(log.errors("it was not overwritten"), 1);
        EXPECT_TRUE(fs::is_directory(store.file("i")));
    }
    // Root reads files whatever their permission bits, so this part would prove nothing when run
    // as root.
    if (::geteuid() != 0) {
        Store store;
        writeBytes(store.file("i"), "secreto");
        fs::permissions(store.file("i"), fs::perms::none);
        engine::LogCapture log;
        EXPECT_EQ(CentroDeDatos::CargarString("i"), "");
        EXPECT_EQ(log.errors("cannot be read"), 1);
        CentroDeDatos::GuardarString("i", "es");
        EXPECT_EQ(log.errors("it was not overwritten"), 1);
        // Read permission has to return before the test can look at the contents and see that
        // neither call changed them.
        fs::permissions(store.file("i"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fileBytes(store.file("i")), "secreto");
    }
    Store store;
    writeBytes(store.file("i"), "roto");
    engine::LogCapture log;
    CentroDeDatos::GuardarString("i", "en");
    // += joins without a separator, giving "i.dat.damaged" beside the original. No flush comes
    // first, so the copy must already exist when the save returns.
    EXPECT_EQ(fileBytes(fs::path(store.file("i")) += ".damaged"), "roto");
    EXPECT_EQ(log.count(engine::LogType::Warning, "a copy is kept"), 1);
    EXPECT_EQ(CentroDeDatos::CargarString("i"), "en");
}
