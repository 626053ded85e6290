// Tests that end in each way the test programs' main tells apart. They run only from tests/e2e/TestProgramTest.cpp.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

namespace {

int runsInThisProcess = 0;

class Alone : public testing::TestWithParam<int> {};

TEST_P(Alone, IsTheFirstTestOfItsProcess) {
    EXPECT_EQ(++runsInThisProcess, 1);
}

INSTANTIATE_TEST_SUITE_P(Each, Alone, testing::Range(0, 3));

TEST(Probe, Passes) {
    std::cout << "said on stdout" << std::endl;
    std::cerr << "said on stderr" << std::endl;
}

TEST(Probe, Fails) {
    ADD_FAILURE() << "failed on purpose";
}

TEST(Probe, Skips) {
    GTEST_SKIP() << "not here";
}

TEST(Probe, Aborts) {
    std::puts("about to abort");
    std::abort();
}

TEST(Probe, ExitsWithAStatus) {
    std::_Exit(3);
}

TEST(Probe, ExitsQuietly) {
    std::_Exit(0);
}

TEST(Probe, DISABLED_WaitsToBeAskedFor) {}

}  // namespace
