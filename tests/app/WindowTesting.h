#pragma once
// What the window tests share: a display of their own and the pictures read back from it.
#include "tests/support/TestRuntime.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace windowtest {

// An X server of the test's own (Xvfb; Mesa's software renderer draws for it): -displayfd has
// it pick a free display and say which, so tests running at once never share one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) m_name = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server could be started.
    const std::string& name() const { return m_name; }
    // Points SDL and OpenGL (Mesa's software renderer) of this process at it; false without it.
    bool use() const {
        if (m_name.empty()) return false;
        setenv("DISPLAY", m_name.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        return true;
    }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

using testsupport::freshFolder;

struct Pixel {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first

    // From the top-left corner.
    Pixel at(int x, int y) const {
        const unsigned char* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // The mean over a square around a point.
    Pixel mean(int cx, int cy, int radius) const {
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x, ++n) {
                Pixel p = at(x, y);
                r += p.r, g += p.g, b += p.b;
            }
        }
        return {r / n, g / n, b / n};
    }
};

} // namespace windowtest
