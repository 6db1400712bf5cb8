// Linked into every test program: a null reference the runtime caught fails the running
// test, unless the test expects it (tests/support/NullReferences.h); and each test starts with the
// log's held-back repeats written, so one test's errors never hide another's.
#include "NullReferences.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <atomic>

namespace testsupport {

namespace {
std::atomic<int> g_seen{0};
std::atomic<int> g_expecting{0};

bool isNullReference(const engine::LogLine& line) {
    return line.type == engine::LogType::Error && line.text.starts_with(engine::NullReference::kLogPrefix);
}

const int g_sink = engine::Log::addSink([](const engine::LogLine& line) {
    if (!isNullReference(line)) return;
    ++g_seen;
    if (g_expecting == 0) ADD_FAILURE() << "the runtime caught a fault: " << line.text;
});

class FreshLog : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::Log::flushRepeats(); }
};
const bool g_listening = (::testing::UnitTest::GetInstance()->listeners().Append(new FreshLog), true);
} // namespace

ExpectNullReferences::ExpectNullReferences() : m_before(g_seen) {
    (void)g_sink;
    (void)g_listening;
    ++g_expecting;
}
ExpectNullReferences::~ExpectNullReferences() {
    --g_expecting;
}
int ExpectNullReferences::seen() const {
    return g_seen - m_before;
}

} // namespace testsupport
