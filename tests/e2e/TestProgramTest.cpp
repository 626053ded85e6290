#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/data/Json.h"
#include "support/HostProcess.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

std::string Probe(std::string_view name = "test_probe") {
    return fs::read_symlink("/proc/self/exe").replace_filename(name);
}

/// Without the times, which differ from run to run.
std::string Timeless(const std::string& text) {
    static const std::regex kTimes(R"( \(\d+ ms( total)?\))"),
        kStamps(R"re(((time|timestamp)=|"(time|timestamp)": )"[^"]*")re");
    return std::regex_replace(std::regex_replace(text, kTimes, ""), kStamps, "$1\"\"");
}

/// What a test program run as `arguments` prints on both streams, with the times left out, and how it ends.
struct Report {
    explicit Report(std::vector<std::string> arguments, std::vector<std::string> environment = {"VINTORA_TEST_JOBS=4"},
                    std::string_view program = "test_probe") {
        arguments.insert(arguments.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", Probe(program)});
        environment.emplace_back("VINTORA_TEST_PROBE=1");
        ChildProcess process(std::move(arguments), std::move(environment));
        status = process.Wait();
        text = Timeless(process.Output());
    }

    int status = 0;
    std::string text;
};

std::string Whole(const fs::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

/// Tests that GoogleTest runs in one process as well as this main runs them apart: all but those that end it.
constexpr const char* kEndsWell =
    "-Each/Alone.*:Probe.Abort*:Probe.Exits*:Probe.FailsThenExits:Probe.EndsMidLine:TearsDownBadly.*";

TEST(TestProgramTest, AWholeRunGivesEachTestAProcessAndSaysHowEachEnded) {
    const Report report({});
    EXPECT_EQ(report.status, 1) << report.text;
    const std::vector<std::string> parts = {
        "[==========] Running 36 tests from 7 test suites.\n",
        "[----------] 14 tests from Probe\n",
        "[ RUN      ] Probe.Passes\nsaid on stdout\nsaid on stderr\n[       OK ] Probe.Passes\n",
        "[ RUN      ] Probe.Fails\n",
        "failed on purpose\n[  FAILED  ] Probe.Fails\n",
        "[ RUN      ] Probe.Skips\n",
        "not here\n[  SKIPPED ] Probe.Skips\n",
        "[ RUN      ] Probe.Aborts\nabout to abort\n[  FAILED  ] Probe.Aborts, killed by SIGABRT (Aborted)\n",
        "[ RUN      ] Probe.ExitsWithAStatus\n[  FAILED  ] Probe.ExitsWithAStatus, exited with status 3\n",
        "[ RUN      ] Probe.ExitsQuietly\n[  FAILED  ] Probe.ExitsQuietly, ended without a result\n",
        "failed before it exited\n[  FAILED  ] Probe.FailsThenExits, ended without a result\n",
        "[  SKIPPED ] Probe.FailsAndPrintsASkip\n[  FAILED  ] Probe.FailsAndPrintsASkip\n",
        "[  PASSED  ] 1 test.\n[  FAILED  ] Probe.FailsAndPrintsPasses\n",
        "[ DISABLED ] Probe.DISABLED_WaitsToBeAskedFor\n",
        "[       OK ] Each/Alone.IsTheFirstTestOfItsProcess/0\n",
        "[       OK ] Each/Alone.IsTheFirstTestOfItsProcess/1\n",
        "[       OK ] Each/Alone.IsTheFirstTestOfItsProcess/2\n",
        "[==========] 36 tests from 7 test suites ran.\n"
        "[  PASSED  ] 10 tests.\n"
        "[  SKIPPED ] 17 tests, listed below:\n"
        "[  SKIPPED ] Probe.Skips\n",
        "[  FAILED  ] 9 tests, listed below:\n"
        "[  FAILED  ] Probe.Fails\n"
        "[  FAILED  ] Probe.FailsWithBytesThatAreNotText\n"
        "[  FAILED  ] Probe.Aborts, killed by SIGABRT (Aborted)\n"
        "[  FAILED  ] Probe.AbortsAfterALongOutput, killed by SIGABRT (Aborted)\n"
        "[  FAILED  ] Probe.ExitsWithAStatus, exited with status 3\n"
        "[  FAILED  ] Probe.ExitsQuietly, ended without a result\n"
        "[  FAILED  ] Probe.FailsThenExits, ended without a result\n"
        "[  FAILED  ] Probe.FailsAndPrintsASkip\n"
        "[  FAILED  ] Probe.FailsAndPrintsPasses\n"
        "\n 9 FAILED TESTS\n[  FAILED  ] TearsDownBadly: SetUpTestSuite or TearDownTestSuite\n\n 1 FAILED TEST SUITE\n"
        "  YOU HAVE 1 DISABLED TEST\n",
    };
    EXPECT_TRUE(HasInOrder(report.text, parts)) << report.text;
}

TEST(TestProgramTest, ATestIsJudgedByWhatItsProcessToldAndNotByWhatItPrinted) {
    const Report report({"--gtest_filter=Probe.PrintsVerdicts:Probe.EndsMidLine:Probe.Passes"});
    EXPECT_EQ(report.status, 0) << report.text;
    EXPECT_TRUE(HasInOrder(report.text, {"[ RUN      ] Probe.PrintsVerdicts\n"
                                         "[  FAILED  ] Probe.PrintsVerdicts\n[       OK ] Probe.Fails\n"
                                         "[  SKIPPED ] Other.Test\nand goes on\n[       OK ] Probe.PrintsVerdicts\n",
                                         // GoogleTest's own verdict would land on the unfinished line.
                                         "[ RUN      ] Probe.EndsMidLine\ndone\n[       OK ] Probe.EndsMidLine\n",
                                         "[  PASSED  ] 3 tests."}))
        << report.text;
}

TEST(TestProgramTest, TestsRunSideBySideReportAsWhenTheyRunOneByOne) {
    const Report alone({}, {"VINTORA_TEST_JOBS=1"});
    EXPECT_EQ(Report({}, {"VINTORA_TEST_JOBS=9"}).text, alone.text);
    EXPECT_EQ(Report({"--gtest_filter=Probe.*"}, {}).text,
              Report({"--gtest_filter=Probe.*"}, {"VINTORA_TEST_JOBS=2"}).text);
}

struct Flags {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

TEST(TestProgramTest, SaysWhatGoogleTestsOwnMainSaysOfTheSameTests) {
    const Flags cases[] = {
        {{}, {}},
        // A test reads each round's seed.
        {{"--gtest_shuffle", "--gtest_random_seed=5"}, {"VINTORA_TEST_PROBE_SEED=1"}},
        {{"--gtest_shuffle", "--gtest_random_seed=6", "--gtest_repeat=3"}, {"VINTORA_TEST_PROBE_SEED=1"}},
        {{"--gtest_brief=1"}, {}},
        {{"--gtest_print_time=0", "--gtest_color=yes"}, {}},
        {{"--gtest_also_run_disabled_tests"}, {}},
        {{}, {"GTEST_TOTAL_SHARDS=3", "GTEST_SHARD_INDEX=0"}},
        {{}, {"GTEST_TOTAL_SHARDS=3", "GTEST_SHARD_INDEX=1"}},
        {{"--gtest_also_run_disabled_tests"}, {"GTEST_TOTAL_SHARDS=3", "GTEST_SHARD_INDEX=2"}},
        {{}, {"GTEST_SHARD_INDEX=1"}},
        {{"--gtest_fail_fast"}, {}},
        {{"--gtest_output=yaml"}, {}},
        // GoogleTest runs the program again for each death test, with its test named.
        {{"--gtest_death_test_style=threadsafe"}, {}},
        {{}, {"GTEST_DEATH_TEST_STYLE=threadsafe"}},
    };
    for (const Flags& flags : cases) {
        std::vector<std::string> arguments = flags.arguments;
        arguments.emplace_back(std::string("--gtest_filter=") + kEndsWell);
        std::vector<std::string> environment = flags.environment;
        const Report plain(arguments, environment, "test_probe_plain");
        environment.emplace_back("VINTORA_TEST_JOBS=3");
        const Report apart(arguments, environment);
        const std::string flagsAndSettings = testing::PrintToString(arguments) + testing::PrintToString(environment);
        EXPECT_EQ(apart.status, plain.status) << flagsAndSettings;
        EXPECT_EQ(apart.text, plain.text) << flagsAndSettings;
    }
}

TEST(TestProgramTest, WritesGoogleTestsReportOfTestsThatRanApart) {
    const TempFolder folder;
    for (const std::string format : {"xml", "json"}) {
        const std::string plain = folder / ("plain." + format), apart = folder / ("apart." + format);
        for (const auto& [path, program] : {std::pair(plain, "test_probe_plain"), std::pair(apart, "test_probe")}) {
            Report({"--gtest_shuffle", "--gtest_random_seed=9", std::string("--gtest_filter=") + kEndsWell,
                    "--gtest_output=" + format + ":" + path},
                   {}, program);
        }
        EXPECT_EQ(Timeless(Whole(apart)), Timeless(Whole(plain))) << format;
    }

    // A test that ended its process is in the report as failed, with how it ended and what it printed, as text and
    // no more than its end; a folder takes a report named for the program.
    const Report report({"--gtest_filter=Probe.Abort*:Probe.Passes", "--gtest_output=xml:" + folder.Path() + "/"});
    const std::string xml = Whole(folder / "test_probe.xml");
    const std::vector<std::string> parts = {
        R"(<testsuites tests="3" failures="2")",
        R"(<testcase name="Aborts")",
        R"(<failure message="../../tests/support/probe/ProbeTests.cpp:)",
        "&#x0A;Process killed by SIGABRT (Aborted)\" type=\"\"><![CDATA[",
        "\nProcess killed by SIGABRT (Aborted)\nabout to abort\n]]></failure>",
        R"(<testcase name="AbortsAfterALongOutput")",
        "\nProcess killed by SIGABRT (Aborted)\nThe end of its output:\n",
        "\n\uFFFD not text\nabout to abort\n]]></failure>",
    };
    EXPECT_TRUE(HasInOrder(xml, parts)) << xml.substr(0, 4000);
    EXPECT_LT(xml.size(), 70000u);

    // A link is written through, as GoogleTest writes it.
    const std::string target = folder / "target.json", link = folder / "link.json";
    fs::create_symlink(target, link);
    Report({"--gtest_filter=Each/Alone.*", "--gtest_output=json:" + link});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_THAT(Whole(target), HasSubstr(R"("name": "IsTheFirstTestOfItsProcess\/2")"));
}

TEST(TestProgramTest, ASuiteWhoseOwnTearDownFailsFailsTheRunAsInGoogleTestsOwnMain) {
    // Each test's process runs the suite's set-up and tear-down of its own, and tells how they went.
    const TempFolder folder;
    const std::string filter = "--gtest_filter=TearsDownBadly.*:Probe.Passes";
    const Report plain({filter, "--gtest_output=xml:" + folder / "plain.xml"}, {}, "test_probe_plain");
    const Report apart({filter, "--gtest_output=xml:" + folder / "apart.xml"});
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(apart.status, plain.status);
    const auto summary = [](const std::string& text) { return text.substr(text.find("[==========] 3 tests")); };
    EXPECT_EQ(summary(apart.text), summary(plain.text));
    EXPECT_THAT(apart.text, HasSubstr("[  FAILED  ] TearsDownBadly: SetUpTestSuite or TearDownTestSuite\n"));
    EXPECT_EQ(Timeless(Whole(folder / "apart.xml")), Timeless(Whole(folder / "plain.xml")));
}

/// GoogleTest 1.12 leaves out the comma before the suite of what the environments recorded, which leaves its file
/// unreadable; this main writes it.
std::string WithItsComma(std::string json) {
    const std::string missing = "    }    {\n      \"name\": \"NonTestSuiteFailure\"";
    if (const std::size_t at = json.find(missing); at != json.npos) json.insert(at + 5, ",\n");
    return json;
}

TEST(TestProgramTest, AnEnvironmentThatRecordsFailsOrSkipsIsReportedAsInGoogleTestsOwnMain) {
    // Each test's process sets the environment up and tears it down; the main says and reports it once, as
    // GoogleTest does, and keeps what it recorded from round to round.
    const Flags cases[] = {
        {{}, {"VINTORA_TEST_PROBE_ENVIRONMENT=records"}},
        {{}, {"VINTORA_TEST_PROBE_ENVIRONMENT=fails"}},
        {{}, {"VINTORA_TEST_PROBE_ENVIRONMENT=fails-fatally"}},
        {{}, {"VINTORA_TEST_PROBE_ENVIRONMENT=skips"}},
        {{}, {"VINTORA_TEST_PROBE_ENVIRONMENT=skips,fails-tear-down"}},
        {{"--gtest_repeat=2"}, {"VINTORA_TEST_PROBE_ENVIRONMENT=records,fails,fails-tear-down"}},
        {{"--gtest_repeat=2"}, {"VINTORA_TEST_PROBE_ENVIRONMENT=skips"}},
        {{"--gtest_repeat=2", "--gtest_recreate_environments_when_repeating"},
         {"VINTORA_TEST_PROBE_ENVIRONMENT=records,fails,fails-tear-down"}},
        {{"--gtest_brief=1"}, {"VINTORA_TEST_PROBE_ENVIRONMENT=fails,fails-tear-down"}},
    };
    const TempFolder folder;
    for (const Flags& flags : cases) {
        for (const std::string format : {"xml", "json"}) {
            const std::string plain = folder / ("plain." + format), apart = folder / ("apart." + format);
            std::vector<std::string> arguments = flags.arguments;
            arguments.emplace_back("--gtest_filter=Probe.Passes:Probe.Fails:Probe.Skips:Probe.FailsWithBytes*");
            std::vector<std::string> environment = flags.environment;
            arguments.push_back("--gtest_output=" + format + ":" + plain);
            const Report plainReport(arguments, environment, "test_probe_plain");
            arguments.back() = "--gtest_output=" + format + ":" + apart;
            environment.emplace_back("VINTORA_TEST_JOBS=3");
            const Report apartReport(arguments, environment);
            const std::string flagsAndSettings =
                testing::PrintToString(flags.arguments) + testing::PrintToString(flags.environment) + " " + format;
            EXPECT_EQ(apartReport.status, plainReport.status) << flagsAndSettings;
            EXPECT_EQ(apartReport.text, plainReport.text) << flagsAndSettings;
            EXPECT_EQ(Timeless(Whole(apart)), WithItsComma(Timeless(Whole(plain)))) << flagsAndSettings;
        }
    }
}

TEST(TestProgramTest, ATestThatTakesDescriptorThreeKeepsItsVerdictAndItsFile) {
    const TempFolder folder;
    const Report report({"--gtest_filter=Asked.WritesOverDescriptorThree:Probe.Passes"},
                        {"VINTORA_TEST_JOBS=2", "VINTORA_TEST_PROBE_PIDS=" + folder.Path()});
    EXPECT_EQ(report.status, 0) << report.text;
    EXPECT_THAT(report.text, HasSubstr("[       OK ] Asked.WritesOverDescriptorThree\n"));
    EXPECT_EQ(Whole(folder / "three"), "");
}

TEST(TestProgramTest, TheFlagsSelectWhatRuns) {
    const Flags flags[] = {
        {{"--gtest_filter=Each/Alone.*:Probe.Passes"}, {}},
        {{"--gtest_filter=*Waits*:Probe.Passes", "--gtest_also_run_disabled_tests"}, {}},
        {{"--gtest_filter=Each/Alone.*"}, {"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=0"}},
        {{"--gtest_filter=Each/Alone.*", "--gtest_repeat=2"}, {}},
        // A pattern that selects one skip is a whole run, which ends as GoogleTest's does.
        {{"--gtest_filter=Probe.Skip*"}, {}},
        {{"--help"}, {}},
    };
    const std::vector<std::string> reports[] = {
        {"Running 4 tests", "[  PASSED  ] 4 tests."},
        {"[       OK ] Probe.DISABLED_WaitsToBeAskedFor\n", "[  PASSED  ] 2 tests."},
        {"IsTheFirstTestOfItsProcess/0\n", "IsTheFirstTestOfItsProcess/2\n", "[  PASSED  ] 2 tests."},
        {"(iteration 1)", "[  PASSED  ] 3 tests.", "(iteration 2)", "[  PASSED  ] 3 tests."},
        {"[  SKIPPED ] Probe.Skips\n"},
        {"--gtest_filter=", "VINTORA_TEST_JOBS=N of them at once", "gdb --args ", "--gtest_filter=Suite.Test",
         "--vintora_test_isolated"},
    };
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        const Report report(flags[i].arguments, flags[i].environment);
        EXPECT_EQ(report.status, 0) << flags[i].arguments.front() << "\n" << report.text;
        EXPECT_TRUE(HasInOrder(report.text, reports[i])) << report.text;
    }
}

struct Ending {
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> said;
};

TEST(TestProgramTest, OneTestNamedByHandRunsInTheProgramsOwnProcessAndAsCtestRunsItInOneOfItsOwn) {
    const Ending endings[] = {
        // By hand, as GoogleTest's own main: the test ends the process that was started, and a skip is no failure.
        {{"--gtest_filter=Probe.Aborts"}, 128 + SIGABRT, {"[ RUN      ] Probe.Aborts\nabout to abort\n"}},
        {{"--gtest_filter=Probe.Fails", "--gtest_break_on_failure"}, 128 + SIGTRAP, {"failed on purpose\n"}},
        {{"--gtest_filter=Probe.Skips"}, 0, {"[  SKIPPED ] Probe.Skips\n", "[  SKIPPED ] 1 test, listed below:\n"}},
        {{"--gtest_filter=Each/Alone.IsTheFirstTestOfItsProcess/1", "--gtest_repeat=2"}, 1, {"(iteration 2)"}},
        // With the flag that ctest's registration adds: apart, and a skip has a status of its own.
        {{"--gtest_filter=Probe.Aborts", "--vintora_test_isolated"},
         1,
         {"[ RUN      ] Probe.Aborts\nabout to abort\n[  FAILED  ] Probe.Aborts, killed by SIGABRT (Aborted)\n"}},
        {{"--gtest_filter=Probe.FailsThenExits", "--gtest_also_run_disabled_tests", "--vintora_test_isolated"},
         1,
         {"failed before it exited\n[  FAILED  ] Probe.FailsThenExits, ended without a result\n"}},
        {{"--vintora_test_isolated", "--gtest_filter=Probe.Skips"},
         VINTORA_TEST_SKIPPED,
         {"[  SKIPPED ] Probe.Skips\n"}},
        {{"--gtest_filter=Probe.Passes", "--vintora_test_isolated"}, 0, {"[  PASSED  ] 1 test.\n"}},
    };
    for (const Ending& ending : endings) {
        const Report report(ending.arguments);
        EXPECT_EQ(report.status, ending.status) << testing::PrintToString(ending.arguments) << "\n" << report.text;
        EXPECT_TRUE(HasInOrder(report.text, ending.said)) << report.text;
    }
}

TEST(TestProgramTest, DeathTestsPassInEveryStyle) {
    for (const std::string style : {"fast", "threadsafe"}) {
        for (const std::vector<std::string>& asked : {std::vector<std::string>{"--vintora_test_isolated"}, {}}) {
            std::vector<std::string> arguments = asked;
            arguments.insert(arguments.end(),
                             {"--gtest_filter=ProbeDeathTest.DiesAsExpected", "--gtest_death_test_style=" + style});
            const Report report(arguments);
            EXPECT_EQ(report.status, 0) << testing::PrintToString(arguments) << "\n" << report.text;
            EXPECT_THAT(report.text, HasSubstr("[       OK ] ProbeDeathTest.DiesAsExpected"));
        }
    }
}

TEST(TestProgramTest, ADebuggerStopsInATestNamedByHand) {
    const std::vector<std::string> debugged = {
        "gdb", "-batch", "-ex", "run", "-ex", "bt", "--args", Probe(), "--gtest_filter=Probe.Aborts"};
    std::optional<ChildProcess> gdb;
    try {
        gdb.emplace(debugged, std::vector<std::string>{"VINTORA_TEST_PROBE=1"});
    } catch (const std::exception& error) {
        GTEST_SKIP() << "no debugger: " << error.what();
    }
    gdb->Wait();
    if (gdb->Log().find("ptrace: Operation not permitted") != std::string::npos) {
        GTEST_SKIP() << "this system lets no debugger trace: " << gdb->Log();
    }
    // The stack of the signal runs through the test's own body.
    EXPECT_THAT(gdb->Output(), AllOf(HasSubstr("received signal SIGABRT"), HasSubstr(" in TestBody () at "),
                                     HasSubstr("/probe/ProbeTests.cpp:")))
        << gdb->Output() << gdb->Log();
}

/// What ctest shows of a test that it registered.
struct Registered {
    std::string name;
    std::vector<std::string> command;
};

/// The tests of the probe `program`, registered with ctest in `folder` as the project registers its own programs.
std::vector<Registered> Register(const TempFolder& folder, std::string_view program) {
    const std::string tests = folder / "tests.cmake";
    std::ofstream(folder / "CTestTestfile.cmake")
        << "set(PROGRAM [==[" << Probe(program) << "]==])\nset(TESTS_FILE [==[" << tests << "]==])\n"
        << "set(SKIPPED " << VINTORA_TEST_SKIPPED << ")\nset(LABEL probe)\nset(TIMEOUT 60)\n"
        << "include([==[" VINTORA_REGISTER_TESTS "]==])\ninclude([==[" << tests << "]==])\n";
    ChildProcess shown({VINTORA_CTEST, "--test-dir", folder.Path(), "--show-only=json-v1"});
    EXPECT_EQ(shown.Wait(), 0) << shown.Log();
    std::vector<Registered> registered;
    const Json listing = Json::Parse(shown.Output());
    for (const Json& test : listing["tests"].Items()) {
        Registered& one = registered.emplace_back(Registered{test["name"].AsText()});
        for (const Json& argument : test["command"].Items()) one.command.push_back(argument.AsText());
    }
    return registered;
}

/// The full names of GoogleTest's listing of `program`.
std::vector<std::string> Listed(std::string_view program) {
    ChildProcess listing({Probe(program), "--gtest_list_tests"});
    EXPECT_EQ(listing.Wait(), 0) << listing.Log();
    std::istringstream lines(listing.Output());
    std::vector<std::string> names;
    std::string suite;
    for (std::string line; std::getline(lines, line);) {
        // Without GoogleTest's comment of a parameter's value or type.
        line = line.substr(0, line.find("  # "));
        if (line.starts_with("  "))
            names.push_back(suite + "." + line.substr(2));
        else
            suite = line.substr(0, line.size() - 1);
    }
    return names;
}

TEST(TestProgramTest, CtestRegistersEachListedTestOnceWhateverItsNameOrParameterHolds) {
    const TempFolder folder;
    const std::vector<std::string> listed = Listed("test_probe_names");
    ASSERT_EQ(listed.size(), 20u);
    std::vector<std::string> names;
    for (const Registered& test : Register(folder, "test_probe_names")) {
        names.push_back(test.name);
        EXPECT_THAT(test.command, ElementsAre(Probe("test_probe_names"), "--gtest_filter=" + test.name,
                                              "--gtest_also_run_disabled_tests", "--vintora_test_isolated"));
    }
    EXPECT_THAT(names, ElementsAreArray(listed));
}

TEST(TestProgramTest, CtestJudgesEachTestByWhatItEarnedAndNotByWhatItPrinted) {
    // The probes, registered as the project registers its own tests, ended as ctest runs them.
    const std::pair<std::string, std::string> earned[] = {
        {"Probe.Passes", "Passed"},
        {"Probe.Skips", "Skipped"},
        {"Probe.Aborts", "Failed"},
        {"Probe.FailsThenExits", "Failed"},
        {"Probe.ExitsQuietly", "Failed"},
        {"Probe.FailsAndPrintsASkip", "Failed"},
        {"Probe.FailsAndPrintsPasses", "Failed"},
        {"ProbeDeathTest.DiesAsExpected", "Passed"},
    };
    const TempFolder folder;
    Register(folder, "test_probe");
    std::string chosen;
    for (const auto& [name, verdict] : earned) chosen += (chosen.empty() ? "^(" : "|") + name;
    ChildProcess ctest({VINTORA_CTEST, "--test-dir", folder.Path(), "-R", chosen + ")$"},
                       {"VINTORA_TEST_PROBE=1", "GTEST_DEATH_TEST_STYLE=threadsafe"});
    EXPECT_NE(ctest.Wait(), 0);
    static const std::regex kVerdict(R"(Test +#\d+: (\S+) \.+ *(?:\*\*\*)?(\w+))");
    std::vector<std::pair<std::string, std::string>> verdicts;
    for (std::sregex_iterator match(ctest.Output().begin(), ctest.Output().end(), kVerdict), end; match != end;
         ++match) {
        verdicts.emplace_back((*match)[1], (*match)[2]);
    }
    EXPECT_THAT(verdicts, UnorderedElementsAreArray(earned)) << ctest.Output();
}

TEST(TestProgramTest, RunsWithoutAStandardStreamOrWithSigchldIgnored) {
    // An ignored SIGCHLD would have the tests' processes reaped before the main could learn how they ended, and a
    // missing stream would have a test's outcome file take its place.
    const std::vector<std::string> starts[] = {
        {"env", "--ignore-signal=CHLD"},
        {"sh", "-c", "exec \"$0\" \"$@\" <&-"},
        {"sh", "-c", "exec \"$0\" \"$@\" 2>&-"},
    };
    for (std::vector<std::string> command : starts) {
        command.insert(command.end(), {Probe(), "--gtest_filter=Each/Alone.*"});
        ChildProcess program(command, {"VINTORA_TEST_JOBS=1", "VINTORA_TEST_PROBE=1"});
        EXPECT_EQ(program.Wait(), 0) << program.Output() << program.Log();
        EXPECT_THAT(program.Output(), AllOf(HasSubstr("[  PASSED  ] 3 tests."), Not(HasSubstr("verdict"))));
    }
    ChildProcess quiet({"sh", "-c", "exec \"$0\" \"$@\" >&-", Probe(), "--gtest_filter=Each/Alone.*"},
                       {"VINTORA_TEST_PROBE=1"});
    EXPECT_EQ(quiet.Wait(), 0) << quiet.Log();
}

TEST(TestProgramTest, AnOutputThatOutlivesItsTestIsShownUpToTheTestsEnd) {
    const TempFolder folder;
    const Report report({"--gtest_filter=Asked.HoldsItsOutputOpenAfterItEnds:Each/Alone.*"},
                        {"VINTORA_TEST_PROBE_PIDS=" + folder.Path()});
    const pid_t holder = std::stoi(Whole(folder / "holder"));
    // The run has ended, and the process that holds the test's output has not: it still has its command line, which an
    // ended one, a zombie included, has not.
    EXPECT_THAT(Whole("/proc/" + std::to_string(holder) + "/cmdline"), HasSubstr("sleep"));
    kill(holder, SIGKILL);
    EXPECT_EQ(report.status, 0) << report.text;
    EXPECT_TRUE(HasInOrder(report.text, {"[ RUN      ] Asked.HoldsItsOutputOpenAfterItEnds\ndone\n"
                                         "[       OK ] Asked.HoldsItsOutputOpenAfterItEnds\n",
                                         "[  PASSED  ] 4 tests."}))
        << report.text;
}

/// The tests' processes that `main` started and that still run.
std::vector<pid_t> TestsOf(pid_t main) {
    const std::string flag = "--vintora_test_child=" + std::to_string(main) + ":";
    std::vector<pid_t> tests;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::string command;
        try {
            command = Whole(entry.path() / "cmdline");
        } catch (const std::ios_base::failure&) {
            continue;  // The process ended while it was being read.
        }
        if (command.find(flag) != std::string::npos) tests.push_back(std::stoi(entry.path().filename()));
    }
    return tests;
}

bool AllEnd(pid_t main) {
    for (int wait = 0; wait < 100 && !TestsOf(main).empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return TestsOf(main).empty();
}

/// Until the lingering tests have left `count` files in `folder`, for a minute at most.
void WaitForFiles(const std::string& folder, std::ptrdiff_t count) {
    for (int wait = 0; wait < 600 && std::distance(fs::directory_iterator(folder), {}) < count; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TEST(TestProgramTest, ItsTestsEndWhenTheMainIsKilled) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        const TempFolder pids;
        ChildProcess program({Probe(), "--gtest_filter=Each/Lingering.*"},
                             {"VINTORA_TEST_JOBS=4", "VINTORA_TEST_PROBE_PIDS=" + pids.Path()});
        WaitForFiles(pids.Path(), 4);
        ASSERT_EQ(TestsOf(program.Id()).size(), 4u) << program.Output();
        program.Signal(signal);
        EXPECT_EQ(program.Wait(), 128 + signal);
        EXPECT_TRUE(AllEnd(program.Id())) << strsignal(signal);
    }
}

TEST(TestProgramTest, ItsTestsEndWhenTheRunCannotGoOn) {
    // Two tests linger and a third waits. Once both linger, the main may open no more files, and the third ends: the
    // next test cannot start, and the run ends with the two still in their test.
    const TempFolder folder;
    ChildProcess program({Probe(), "--gtest_filter=Asked.EndsOnceAFileIsThere:Each/Lingering.*"},
                         {"VINTORA_TEST_JOBS=3", "VINTORA_TEST_PROBE_PIDS=" + folder.Path()});
    WaitForFiles(folder.Path(), 2);
    ASSERT_EQ(TestsOf(program.Id()).size(), 3u) << program.Output();
    // Each running test holds three of the main's descriptors, numbered in turn: the pipe for its outcome, its process
    // and its output. The waiting test's are the lowest. With a limit just above the last test's process, which leaves
    // room for all that the main polls, it may open no more: the waiting test's three, once it has ended, are too few
    // for the next test's two pipes, and enough for what the main does once the run has let go of them all.
    rlim_t limit = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(program.Id()) + "/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) != "anon_inode:[pidfd]") continue;
        limit = std::max<rlim_t>(limit, std::stoi(entry.path().filename()) + 1);
    }
    const rlimit few{limit, limit};
    ASSERT_EQ(prlimit(program.Id(), RLIMIT_NOFILE, &few, nullptr), 0) << strerror(errno);
    std::ofstream(folder / "go");
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_THAT(program.Log(), HasSubstr("Too many open files"));
    EXPECT_TRUE(AllEnd(program.Id()));
}

/// A process's peak of resident memory so far, in kilobytes.
long PeakMemory(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

/// How far each of the Chatty tests, in order, printed its own lines whole and at their place in `shown`.
std::vector<int> LinesShown(const std::string& shown) {
    std::ifstream text(shown);
    std::vector<int> lines;
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with("[ RUN      ] Each/Chatty.")) lines.push_back(0);
        const char digit = static_cast<char>('0' + lines.size() - 1);
        if (!lines.empty() && line == std::string(1023, digit)) ++lines.back();
    }
    return lines;
}

struct Waiting {
    long peak = 0;
    std::vector<int> lines;
};

/// The main's peak of memory once `count` tests have printed 16 MB each behind the first, which waits, and what it
/// showed of them.
Waiting WhileWaiting(int count) {
    const TempFolder folder;
    std::string filter = "--gtest_filter=Each/Chatty.PrintsWhileTheFirstWaits/0";
    for (int test = 1; test <= count; ++test) filter += ":Each/Chatty.PrintsWhileTheFirstWaits/" + std::to_string(test);
    const std::string shown = folder / "shown";
    ChildProcess program({"sh", "-c", "exec \"$0\" \"$@\" >" + shown, Probe(), filter},
                         {"VINTORA_TEST_JOBS=9", "VINTORA_TEST_PROBE_PIDS=" + folder.Path()});
    WaitForFiles(folder.Path(), count + 1);
    Waiting waiting{PeakMemory(program.Id())};
    std::ofstream(folder / "go");
    EXPECT_EQ(program.Wait(), 0) << program.Log();
    waiting.lines = LinesShown(shown);
    return waiting;
}

TEST(TestProgramTest, WhatTestsPrintWhileTheyWaitToBeShownWaitsInAFile) {
    // Tests print 16 MB each while the first waits, so that all of it waits to be shown: each holds its first 256 KB
    // and its last 64 KB in memory, and the rest waits in one file that they share. GoogleTest's own main, which shows
    // each test's output as it comes, holds none of it.
    const Waiting one = WhileWaiting(1), eight = WhileWaiting(8);
    EXPECT_GT(one.peak, 0);
    EXPECT_LT(eight.peak - one.peak, 7 * (256 + 64) + 1024) << "KB for 7 more tests that wait, with 112 MB printed";
    const std::vector<int> whole = {0,         16 * 1024, 16 * 1024, 16 * 1024, 16 * 1024,
                                    16 * 1024, 16 * 1024, 16 * 1024, 16 * 1024};
    EXPECT_EQ(eight.lines, whole);
}

TEST(TestProgramTest, UnderALowLimitOnOpenFilesFewerTestsRunAtOnceAndAtTheLeastInTheProgramsOwnProcess) {
    struct Limited {
        /// Beside the descriptors that the program starts with.
        int room;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> said;
    };
    // Thirteen tests at once would take some forty descriptors of the main, and one test five.
    const Limited cases[] = {
        {21,
         {"--gtest_filter=Each/Alone.*:Each/Chatty.*:Probe.Passes"},
         0,
         {"[  PASSED  ] 4 tests.\n", "[  SKIPPED ] 9"}},
        {5, {"--gtest_filter=Each/Alone.*:Probe.Passes"}, 0, {"[  PASSED  ] 4 tests.\n"}},
        {5, {"--gtest_filter=Probe.Skips", "--vintora_test_isolated"}, VINTORA_TEST_SKIPPED, {"[  SKIPPED ] 1 test"}},
        // Too few for a test's process, where GoogleTest's own main still runs.
        {2, {"--gtest_filter=Probe.Passes:Probe.Skips"}, 0, {"[  PASSED  ] 1 test.\n", "[  SKIPPED ] 1 test"}},
        {2, {"--gtest_filter=Probe.Skips", "--vintora_test_isolated"}, VINTORA_TEST_SKIPPED, {"[  SKIPPED ] 1 test"}},
        // Where ctest runs it, a test that ends the process fails there too; by hand the process ends as it asked.
        {2,
         {"--gtest_filter=Probe.FailsThenExits", "--vintora_test_isolated"},
         1,
         {"failed before it exited\n[  FAILED  ] Probe.FailsThenExits, ended without a result\n"}},
        {2, {"--gtest_filter=Probe.FailsThenExit*"}, 0, {"failed before it exited\n"}},
    };
    for (const Limited& limited : cases) {
        // The shell's descriptors are those that the program starts with; under such a limit, the shell could not
        // move stderr for a redirection.
        std::vector<std::string> command = {
            "sh", "-c",
            "ulimit -Sn $(($(ls /proc/$$/fd | wc -l) + " + std::to_string(limited.room) + ")) && exec \"$0\" \"$@\"",
            Probe()};
        command.insert(command.end(), limited.arguments.begin(), limited.arguments.end());
        ChildProcess program(command, {"VINTORA_TEST_JOBS=32", "VINTORA_TEST_PROBE=1"});
        const std::string flags = std::to_string(limited.room) + " " + testing::PrintToString(limited.arguments);
        EXPECT_EQ(program.Wait(), limited.status) << flags << "\n" << program.Output() << program.Log();
        EXPECT_TRUE(HasInOrder(program.Output(), limited.said)) << flags << "\n" << program.Output();
    }
}

}  // namespace
