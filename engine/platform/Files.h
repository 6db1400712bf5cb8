#pragma once
// Reading and replacing the small files the game keeps in its persistent data folder.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    enum Kind {
        Missing,    // nothing by that name
        Unreadable, // there, but not a regular file or not readable: never to be overwritten
        TooLarge,   // a regular file over the limit; not read
        Read,
    };
    Kind kind = Missing;
    std::string bytes; // the whole file, when Read
    std::string why;   // what made it Unreadable
};

// Reads a whole regular file of at most limit bytes, by its size. Never blocks on a pipe and
// never reads a device, a folder or anything else that is not a regular file.
FileRead readFile(const std::filesystem::path& file, std::size_t limit);

// Writes data to file through a temporary file in the same folder, flushed to the disk and
// renamed over it, so the old contents survive any failure or a kill at any point. The
// temporary ("<file>.<process id>.tmp") is created only where nothing is, never through a
// link planted in the folder. False when it could not be written, with one error saying which
// step failed and why; no temporary file is left behind.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& data);

} // namespace engine
