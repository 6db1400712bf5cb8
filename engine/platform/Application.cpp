/*
 * Answers the game's questions about its host and carries out its few requests, as static calls
 * with no object to hold. What can be set (a language override, a URL opener, the frame rate and
 * the sleep time-out) lives in one state shared by the whole process; paths, build options and
 * quitting go to the current Runtime. The frame rate and time-out are just stored here for others
 * to read. Opening a URL first checks the address, then hands it to the opener if one is set, else
 * to the desktop's browser launcher.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; the spawned launcher gets the game's own
// environment through it.
extern char** environ;

namespace engine {

namespace {
struct ApplicationState {
    std::optional<SystemLanguage> language;
    std::function<bool(const std::string&)> opener;
    int targetFrameRate = -1;
    int sleepTimeout = -2; // -2: the device's own screen time-out, until the game asks for another
};

// Built on the first call, so code that runs during static initialisation already finds it ready.
ApplicationState& state() {
    static ApplicationState s;
    return s;
}

// The url travels as one argv element, so characters such as & or ; reach xdg-open unchanged. The
// wait collects the child and blocks the caller until xdg-open exits; only exit status 0 counts as
// opened.
bool launchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

std::string Application::persistentDataPath() {
    return Runtime::current().persistentDataPath().string();
}

SystemLanguage Application::systemLanguage() {
    if (state().language) return *state().language;
    const char* locale = nullptr;
    // In POSIX order of precedence; a variable that is set but empty is passed over.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Two letters are enough: "es_ES.UTF-8" gives "es", so regions are not told apart. With no
    // locale at all the code is empty and means English.
    std::string code = locale ? std::string(locale).substr(0, 2) : "";
    if (code == "es") return SystemLanguage::Spanish;
    if (code == "en" || code == "C" || code.empty()) return SystemLanguage::English;
    if (code == "fr") return SystemLanguage::French;
    if (code == "de") return SystemLanguage::German;
    if (code == "it") return SystemLanguage::Italian;
    if (code == "pt") return SystemLanguage::Portuguese;
    if (code == "ru") return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

// Passing nullopt drops the override, and the next call reads the locale again.
void Application::overrideSystemLanguage(std::optional<SystemLanguage> language) {
    state().language = language;
}

RuntimePlatform Application::platform() {
    return RuntimePlatform::LinuxPlayer;
}
bool Application::isMobilePlatform() {
    return false;
}
bool Application::isDevelopmentBuild() {
    return Runtime::current().options().developmentBuild;
}

bool Application::isWebAddress(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    // Refuses spaces and control characters; as unsigned char, the bytes of UTF-8 text stay above
    // 0x7f instead of turning negative and failing here.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return scheme && clean && url.size() > 8;
}

bool Application::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::error(fmt::format("refused to open '{}': only http and https addresses are opened", url));
        return false;
    }
    // The address check has already run, so a replacement opener sees http and https addresses
    // alone.
    auto& opener = state().opener;
    bool opened = opener ? opener(url) : launchBrowser(url);
    if (!opened) Log::warning(fmt::format("could not open {}", url));
    return opened;
}

// An empty function brings the browser launcher back.
void Application::setUrlOpener(std::function<bool(const std::string&)> opener) {
    state().opener = std::move(opener);
}

void Application::quit() {
    Runtime::current().quit();
}

std::string Application::version() {
    return SEXTAHORA_VERSION;
}
int Application::targetFrameRate() {
    return state().targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}
int Application::sleepTimeout() {
    return state().sleepTimeout;
}
void Application::setSleepTimeout(int value) {
    state().sleepTimeout = value;
}

} // namespace engine
