#include "engine/platform/Files.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string failure(const char* step) {
    return fmt::format("{}: {}", step, std::strerror(errno));
}

// The whole of data into fd; empty when it worked, else the step that failed and why.
std::string writeAll(int fd, const std::string& data) {
    for (std::size_t written = 0; written < data.size();) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failure("write");
        written += std::size_t(n);
    }
    return ::fsync(fd) == 0 ? std::string() : failure("flush");
}

// O_EXCL with O_NOFOLLOW: a link (or anything else) at the name is never opened through. What
// is there can only be a temporary of an earlier run with this process id, or planted; the name
// alone is removed, never what a link points to.
int createTemporary(const std::filesystem::path& temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), kFlags, 0644);
    return fd;
}

} // namespace

FileRead readFile(const std::filesystem::path& file, std::size_t limit) {
    FileRead result;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        result.kind = FileRead::Unreadable;
        result.why = std::strerror(errno);
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.kind = FileRead::Unreadable;
        result.why = S_ISDIR(status.st_mode) ? "a folder" : "not a regular file";
    } else if (std::uintmax_t(status.st_size) > limit) {
        result.kind = FileRead::TooLarge;
    } else {
        result.bytes.resize(std::size_t(status.st_size));
        result.kind = FileRead::Read;
        for (std::size_t got = 0; got < result.bytes.size();) {
            ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                result.kind = FileRead::Unreadable;
                result.why = n < 0 ? std::strerror(errno) : "it shrank while it was read";
                break;
            }
            got += std::size_t(n);
        }
    }
    ::close(fd);
    return result;
}

bool writeFileAtomically(const std::filesystem::path& file, const std::string& data) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += fmt::format(".{}.tmp", ::getpid());
    std::string problem;
    int fd = createTemporary(temporary);
    if (fd < 0) {
        problem = failure("open");
    } else {
        problem = writeAll(fd, data);
        if (::close(fd) != 0 && problem.empty()) problem = failure("close");
    }
    if (problem.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) problem = failure("rename");
    if (problem.empty()) return true;
    Log::error(fmt::format("{}: could not be written ({})", file.string(), problem));
    if (fd >= 0) ::unlink(temporary.c_str());
    return false;
}

} // namespace engine
