// Tests that end in each way the test programs' main tells apart. They end badly only when
// tests/e2e/TestProgramTest.cpp runs them, which sets VINTORA_TEST_PROBE; otherwise they are skipped, so that this
// program too passes when run whole. The same tests are built with GoogleTest's own main, to compare.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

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

/// The folder VINTORA_TEST_PROBE_PIDS, where these tests leave files for the program's own test.
std::string Folder() {
    const char* folder = std::getenv("VINTORA_TEST_PROBE_PIDS");
    return folder ? folder : "";
}

/// Tests that outlast themselves, or wait for the program's own test.
class Asked : public testing::Test {
protected:
    void SetUp() override {
        if (Folder().empty()) GTEST_SKIP() << "runs when the program's own test asks";
    }
};

/// Runs until its process is killed, and leaves a file named for its process in the folder.
class Lingering : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (Folder().empty()) GTEST_SKIP() << "lingers when the program's own test asks";
    }
};

TEST_P(Alone, IsTheFirstTestOfItsProcess) {
    EXPECT_EQ(++runsInThisProcess, 1);
}

INSTANTIATE_TEST_SUITE_P(Each, Alone, testing::Range(0, 3));

TEST_F(Probe, Passes) {
    RecordProperty("said", "on <both> streams");
    std::cout << "said on stdout" << std::endl;
    std::cerr << "said on stderr" << std::endl;
}

TEST_F(Probe, Fails) {
    ADD_FAILURE() << "failed on purpose";
}

TEST_F(Probe, Skips) {
    GTEST_SKIP() << "not here";
}

TEST_F(Probe, PrintsVerdicts) {
    std::puts("[  FAILED  ] Probe.PrintsVerdicts (1 ms)\n[       OK ] Probe.Fails (0 ms)\n[  SKIPPED ] Other.Test");
    std::puts("and goes on");
}

TEST_F(Probe, EndsMidLine) {
    std::printf("done");
}

TEST_F(Probe, Aborts) {
    std::puts("about to abort");
    std::abort();
}

TEST_F(Probe, AbortsAfterALongOutput) {
    std::fputs((std::string(70000, '.') + "\n\xFF not text\n").c_str(), stdout);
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

TEST_F(Asked, HoldsItsOutputOpenAfterItEnds) {
    // The process that holds it leaves its number in the file "holder".
    ASSERT_EQ(std::system(("sleep 120 & echo $! >" + Folder() + "/holder").c_str()), 0);
    std::printf("done");
}

TEST_F(Asked, EndsOnceAFileIsThere) {
    const std::string go = Folder() + "/go";
    for (int wait = 0; wait < 12000 && !std::ifstream(go); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

/// Its own set-up records a property, and its own tear-down fails when the program's own test asks, after its tests
/// have passed.
class TearsDownBadly : public testing::Test {
protected:
    static void SetUpTestSuite() { RecordProperty("suite", "said"); }
    static void TearDownTestSuite() {
        if (std::getenv("VINTORA_TEST_PROBE")) ADD_FAILURE() << "torn down badly";
    }
};

TEST_F(TearsDownBadly, First) {}

TEST_F(TearsDownBadly, Second) {}

TEST_P(Lingering, UntilItsProcessIsKilled) {
    std::ofstream(Folder() + "/" + std::to_string(getpid()));
    std::this_thread::sleep_for(std::chrono::minutes(2));
}

INSTANTIATE_TEST_SUITE_P(Each, Lingering, testing::Range(0, 4));

}  // namespace
