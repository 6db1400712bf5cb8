/*
 * Ties a test's runtime to a folder made from the test's name and the process id.
 */
#include "tests/support/TestRuntime.h"

#include <unistd.h>

namespace testsupport {

std::filesystem::path freshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() / ("sextahora-" + name + "-" + std::to_string(::getpid()));
    // Process ids come round again, and a second call with the same name in one process gets the
    // same path, so old contents go first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TempFolder::TempFolder(const std::string& name) : std::filesystem::path(freshFolder(name)) {}

TempFolder::~TempFolder() {
    std::error_code ignored; // a folder a test already removed is no fault
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(*this, ignored);
}

void frames(engine::Runtime& runtime, int count, float dt) {
    for (int i = 0; i < count; ++i)
        runtime.frame(dt);
}

TestRuntime::TestRuntime(const std::string& name, std::filesystem::path dataRoot,
                         std::map<std::string, std::string> sceneVariants)
    : folder(name), runtime([&] {
          // Reads folder, which is already built because it is declared before runtime.
          engine::RuntimeOptions options{std::move(dataRoot), folder};
          options.sceneVariants = std::move(sceneVariants);
          return options;
      }()) {}

} // namespace testsupport
