#pragma once
// What the game asks of the operating system.
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WindowsEditor };
enum class SystemLanguage { English, Spanish, French, German, Italian, Portuguese, Russian, Unknown };

class Application {
public:
    static std::string persistentDataPath();
    // From the locale (LC_ALL, LC_MESSAGES, LANG), unless a test or setting overrides it.
    static SystemLanguage systemLanguage();
    static void overrideSystemLanguage(std::optional<SystemLanguage> language);
    static RuntimePlatform platform();
    static bool isEditor() { return false; }
    static bool isDevelopmentBuild();
    static bool isMobilePlatform();

    // Opens an http or https address in the user's browser, without a shell. Anything else
    // is refused with a log line; false when nothing was opened.
    static bool openURL(const std::string& url);
    // Replaces the browser launcher (tests record the address instead).
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    static bool isWebAddress(const std::string& url);

    static void quit();
    // The program's version, "major.minor.patch", from the build.
    static std::string version();
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    static int sleepTimeout();
    static void setSleepTimeout(int value);
};

} // namespace engine
