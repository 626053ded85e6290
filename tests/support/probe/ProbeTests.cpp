// Tests that end in each way the test programs' main tells apart. They end badly only when
// tests/e2e/TestProgramTest.cpp runs them, which sets VINTORA_TEST_PROBE; otherwise they are skipped, so that this
// program too passes when run whole. The same tests are built with GoogleTest's own main, to compare.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int runsInThisProcess = 0;

/// Counts the tests of its process when the program's own test asks: GoogleTest's own main runs them all in one.
class Alone : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::getenv("VINTORA_TEST_PROBE")) GTEST_SKIP() << "counts its process's tests when asked";
    }
};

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

/// Whether VINTORA_TEST_PROBE_ENVIRONMENT, a list with commas between, names `behaviour`.
bool EnvironmentAsks(const std::string& behaviour) {
    const char* asked = std::getenv("VINTORA_TEST_PROBE_ENVIRONMENT");
    std::istringstream list(asked ? asked : "");
    for (std::string word; std::getline(list, word, ',');) {
        if (word == behaviour) return true;
    }
    return false;
}

/// The program's environment: it records, fails or skips when the program's own test asks.
class ProbeEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (EnvironmentAsks("records")) testing::Test::RecordProperty("environment", "set <up>");
        if (EnvironmentAsks("fails")) ADD_FAILURE() << "set up badly";
        if (EnvironmentAsks("fails-fatally")) FAIL() << "set up fatally";
        if (EnvironmentAsks("skips")) GTEST_SKIP() << "not in this environment";
    }

    void TearDown() override {
        if (EnvironmentAsks("records")) testing::Test::RecordProperty("torn", "down");
        if (EnvironmentAsks("fails-tear-down")) ADD_FAILURE() << "torn down badly";
    }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ProbeEnvironment);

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

TEST_F(Probe, FailsWithBytesThatAreNotText) {
    ADD_FAILURE() << "failed on \xFF\xFE purpose \xC3";
}

TEST_F(Probe, ReadsTheSeed) {
    // Only when asked, since without a seed to shuffle with, GoogleTest takes one from the clock.
    if (std::getenv("VINTORA_TEST_PROBE_SEED"))
        std::printf("seed %d\n", testing::UnitTest::GetInstance()->random_seed());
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

TEST_F(Probe, FailsThenExits) {
    ADD_FAILURE() << "failed before it exited";
    std::exit(0);
}

TEST_F(Probe, FailsAndPrintsASkip) {
    ADD_FAILURE() << "failed and said otherwise";
    std::puts("[  SKIPPED ] Probe.FailsAndPrintsASkip (0 ms)");
}

TEST_F(Probe, FailsAndPrintsPasses) {
    ADD_FAILURE() << "failed and said otherwise";
    std::puts("[       OK ] Probe.FailsAndPrintsPasses (0 ms)\n[  PASSED  ] 1 test.");
}

TEST_F(Probe, DISABLED_WaitsToBeAskedFor) {}

TEST(ProbeDeathTest, DiesAsExpected) {
    EXPECT_DEATH(
        {
            std::fputs("dying\n", stderr);
            std::abort();
        },
        "dying");
    EXPECT_EXIT(std::_Exit(3), testing::ExitedWithCode(3), "");
}

TEST_F(Asked, HoldsItsOutputOpenAfterItEnds) {
    // The process that holds it leaves its number in the file "holder".
    ASSERT_EQ(std::system(("sleep 120 & echo $! >" + Folder() + "/holder").c_str()), 0);
    std::printf("done");
}

TEST_F(Asked, WritesOverDescriptorThree) {
    // Its own file, named "three", takes the descriptor once it is closed.
    close(3);
    ASSERT_EQ(open((Folder() + "/three").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 3);
}

/// Until the program's own test leaves the file "go" in the folder, for two minutes at most.
void WaitToGo() {
    const std::string go = Folder() + "/go";
    for (int wait = 0; wait < 12000 && !std::ifstream(go); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(Asked, EndsOnceAFileIsThere) {
    WaitToGo();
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

/// The first waits to go; the others print their megabytes, and each leaves a file when it has.
class Chatty : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (Folder().empty()) GTEST_SKIP() << "prints when the program's own test asks";
    }
};

TEST_P(Chatty, PrintsWhileTheFirstWaits) {
    constexpr int kMegabytes = 16;
    if (GetParam() == 0) return WaitToGo();
    const std::string line = std::string(1023, static_cast<char>('0' + GetParam())) + "\n";
    for (int i = 0; i < kMegabytes * 1024; ++i) std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    std::ofstream(Folder() + "/" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Each, Chatty, testing::Range(0, 9));

}  // namespace
