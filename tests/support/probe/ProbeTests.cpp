// Tests that end in each way the test programs' main tells apart. They end badly only when
// tests/e2e/TestProgramTest.cpp runs them, which sets VINTORA_TEST_PROBE; otherwise they are skipped, so that this
// program too passes when run whole.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

namespace {

int runsInThisProcess = 0;

class Alone : public testing::TestWithParam<int> {};

class Probe : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("VINTORA_TEST_PROBE"))
            GTEST_SKIP() << "ends badly on purpose, when the program's own test asks";
    }
};

TEST_P(Alone, IsTheFirstTestOfItsProcess) {
    EXPECT_EQ(++runsInThisProcess, 1);
}

INSTANTIATE_TEST_SUITE_P(Each, Alone, testing::Range(0, 3));

TEST_F(Probe, Passes) {
    std::cout << "said on stdout" << std::endl;
    std::cerr << "said on stderr" << std::endl;
}

TEST_F(Probe, Fails) {
    ADD_FAILURE() << "failed on purpose";
}

TEST_F(Probe, Skips) {
    GTEST_SKIP() << "not here";
}

TEST_F(Probe, Aborts) {
    std::puts("about to abort");
    std::abort();
}

TEST_F(Probe, ExitsWithAStatus) {
    std::_Exit(3);
}

TEST_F(Probe, ExitsQuietly) {
    std::_Exit(0);
}

TEST_F(Probe, DISABLED_WaitsToBeAskedFor) {}

}  // namespace
