#pragma once
// Every test program fails a test in which the runtime caught a reference that was none
// (tests/support/LogWatch.cpp), so a fault the frame loop survives is never hidden. A
// test that provokes one on purpose holds this while it does, and reads how many it saw.
namespace testsupport {

class ExpectNullReferences {
public:
    ExpectNullReferences();
    ~ExpectNullReferences();
    ExpectNullReferences(const ExpectNullReferences&) = delete;
    ExpectNullReferences& operator=(const ExpectNullReferences&) = delete;

    int seen() const;

private:
    int m_before;
};

} // namespace testsupport
