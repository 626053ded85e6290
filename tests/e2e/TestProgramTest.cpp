#include <filesystem>
#include <regex>

#include "support/HostProcess.h"
#include "support/TestSupport.h"

namespace {

/// What a test program run as `arguments` prints, with the times left out, and how it ends.
struct Report {
    explicit Report(std::vector<std::string> arguments,
                    std::vector<std::string> environment = {"VINTORA_TEST_JOBS=4"}) {
        const std::string probe = std::filesystem::read_symlink("/proc/self/exe").replace_filename("test_probe");
        arguments.insert(arguments.begin(), probe);
        environment.emplace_back("VINTORA_TEST_PROBE=1");
        ChildProcess program(std::move(arguments), std::move(environment));
        status = program.Wait();
        text = std::regex_replace(program.Output(), std::regex(R"( \(\d+ ms( total)?\))"), "");
        log = program.Log();
    }

    int status = 0;
    std::string text;
    std::string log;
};

TEST(TestProgramTest, AWholeRunGivesEachTestAProcessAndSaysHowEachEnded) {
    const Report report({});
    EXPECT_EQ(report.status, 1) << report.log;
    EXPECT_TRUE(HasInOrder(report.text, {"[==========] Running 9 tests from 2 test suites.\n",
                                         "[ RUN      ] Probe.Passes\nsaid on stdout\nsaid on stderr\n"
                                         "[       OK ] Probe.Passes\n",
                                         "[ RUN      ] Probe.Fails\n", "failed on purpose\n[  FAILED  ] Probe.Fails\n",
                                         "[ RUN      ] Probe.Skips\n", "not here\n[  SKIPPED ] Probe.Skips\n",
                                         "[ RUN      ] Probe.Aborts\nabout to abort\n"
                                         "[  FAILED  ] Probe.Aborts, killed by SIGABRT (Aborted)\n",
                                         "[ RUN      ] Probe.ExitsWithAStatus\n"
                                         "[  FAILED  ] Probe.ExitsWithAStatus, exited with status 3\n",
                                         "[ RUN      ] Probe.ExitsQuietly\n"
                                         "[  FAILED  ] Probe.ExitsQuietly, ended without a result\n",
                                         "[       OK ] Each/Alone.IsTheFirstTestOfItsProcess/0\n",
                                         "[       OK ] Each/Alone.IsTheFirstTestOfItsProcess/1\n",
                                         "[       OK ] Each/Alone.IsTheFirstTestOfItsProcess/2\n",
                                         "[==========] 9 tests from 2 test suites ran.\n"
                                         "[  PASSED  ] 4 tests.\n"
                                         "[  SKIPPED ] 1 test, listed below:\n"
                                         "[  SKIPPED ] Probe.Skips\n"
                                         "[  FAILED  ] 4 tests, listed below:\n"
                                         "[  FAILED  ] Probe.Fails\n"
                                         "[  FAILED  ] Probe.Aborts, killed by SIGABRT (Aborted)\n"
                                         "[  FAILED  ] Probe.ExitsWithAStatus, exited with status 3\n"
                                         "[  FAILED  ] Probe.ExitsQuietly, ended without a result\n"
                                         "\n 4 FAILED TESTS\n"}))
        << report.text;
    EXPECT_THAT(report.text, Not(HasSubstr("WaitsToBeAskedFor")));
}

TEST(TestProgramTest, TestsRunSideBySideReportAsWhenTheyRunOneByOne) {
    const Report alone({}, {"VINTORA_TEST_JOBS=1"});
    EXPECT_EQ(Report({}, {"VINTORA_TEST_JOBS=9"}).text, alone.text);
    EXPECT_EQ(Report({"--gtest_filter=Probe.*"}, {}).text,
              Report({"--gtest_filter=Probe.*"}, {"VINTORA_TEST_JOBS=2"}).text);
}

struct Selection {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int status;
    std::vector<std::string> report;
};

TEST(TestProgramTest, TheFlagsSelectWhatRunsAndOneTestRunsInTheProgramItself) {
    const Selection selections[] = {
        {{"--gtest_filter=Each/*:Probe.Passes"}, {}, 0, {"Running 4 tests", "[  PASSED  ] 4 tests."}},
        {{"--gtest_filter=*Waits*:Probe.Passes", "--gtest_also_run_disabled_tests"},
         {},
         0,
         {"[       OK ] Probe.DISABLED_WaitsToBeAskedFor\n", "[  PASSED  ] 2 tests."}},
        {{"--gtest_filter=Each/*"},
         {"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=0"},
         0,
         {"IsTheFirstTestOfItsProcess/0\n", "IsTheFirstTestOfItsProcess/2\n", "[  PASSED  ] 2 tests."}},
        {{"--gtest_filter=Each/*", "--gtest_repeat=2"},
         {},
         0,
         {"(iteration 1)", "[  PASSED  ] 3 tests.", "(iteration 2)", "[  PASSED  ] 3 tests."}},
        {{"--gtest_filter=Probe.Fails:Each/*", "--gtest_fail_fast"},
         {"VINTORA_TEST_JOBS=1"},
         1,
         {"[  FAILED  ] Probe.Fails\n", "[  SKIPPED ] Each/Alone.IsTheFirstTestOfItsProcess/2\n",
          "[  SKIPPED ] 3 tests, listed below:"}},
        // As ctest runs each test: here, and ended as the test ends.
        {{"--gtest_filter=Probe.Aborts"}, {}, 128 + SIGABRT, {"[ RUN      ] Probe.Aborts\nabout to abort\n"}},
        {{"--help"}, {}, 0, {"--gtest_filter=", "VINTORA_TEST_JOBS=N runs N of them at once"}},
    };
    for (const Selection& selection : selections) {
        const Report report(selection.arguments, selection.environment);
        EXPECT_EQ(report.status, selection.status) << selection.arguments.front() << "\n" << report.log;
        EXPECT_TRUE(HasInOrder(report.text, selection.report)) << report.text;
    }
}

}  // namespace
