#include "support/main/Selection.h"

#include <cstdlib>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "support/main/Outcome.h"

namespace testmain {
namespace {

// GoogleTest's bounds of a seed.
constexpr int kMaxSeed = 99999;

int NumberFrom(const char* variable) {
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : -1;
}

/// GoogleTest's test of a disabled name: it or one of its parts after a slash begins with DISABLED_.
bool IsDisabled(std::string_view name) {
    return name.starts_with("DISABLED_") || name.find("/DISABLED_") != name.npos;
}

/// Death test suites run first, and GoogleTest shuffles them apart from the rest.
bool IsDeathTestSuite(std::string_view name) {
    return name.ends_with("DeathTest") || name.find("DeathTest/") != name.npos;
}

/// The full names in a test listing, where a suite's line ends with a dot and its tests follow, indented. Either may
/// have GoogleTest's comment of its parameter after it, from two blanks and a '#' on; a name may hold blanks.
std::set<std::string, std::less<>> ListedTests(std::string_view listing) {
    std::set<std::string, std::less<>> tests;
    std::string suite;
    while (!listing.empty()) {
        const std::string_view line = listing.substr(0, listing.find('\n'));
        listing.remove_prefix(std::min(line.size() + 1, listing.size()));
        const std::string_view name = line.substr(0, line.find("  # ", 2));
        if (!line.starts_with(' '))
            suite = name.ends_with('.') ? name : "";
        else if (line.starts_with("  ") && !suite.empty())
            tests.insert(suite + std::string(name.substr(2)));
    }
    return tests;
}

/// GoogleTest's shuffle, from the back, with its own generator, so that a seed gives the order that it would give.
void Shuffle(testing::internal::Random& random, std::vector<int>& order, int begin, int end) {
    for (int width = end - begin; width >= 2; --width) {
        const int last = begin + width - 1;
        std::swap(order[begin + static_cast<int>(random.Generate(static_cast<std::uint32_t>(width)))], order[last]);
    }
}

std::vector<int> Identity(std::size_t count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

}  // namespace

Selection::Selection(std::string_view listing) {
    const auto listed = ListedTests(listing);
    const int shards = NumberFrom("GTEST_TOTAL_SHARDS"), shard = NumberFrom("GTEST_SHARD_INDEX");
    const bool sharded = shards > 1;
    if (sharded)
        shardNote_ = "Note: This is test shard " + std::to_string(shard + 1) + " of " + std::to_string(shards) + ".";
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    // As GoogleTest filters: a shard takes every so many of the tests that the filter lets run.
    std::size_t runnable = 0;
    for (int i = 0; i < program.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *program.GetTestSuite(i);
        std::vector<Planned>& tests = suites_.emplace_back();
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            Planned& planned = tests.emplace_back(Planned{&test, "", i});
            std::string name = std::string(suite.name()) + "." + test.name();
            if (!listed.contains(name)) continue;
            const bool disabled = IsDisabled(suite.name()) || IsDisabled(test.name());
            const bool runs = !disabled || GTEST_FLAG_GET(also_run_disabled_tests);
            const bool here = !sharded || static_cast<int>(runnable % shards) == shard;
            runnable += runs;
            if (!here && !disabled) continue;
            planned.name = std::move(name);
            planned.disabled = disabled;
            planned.runs = runs && here;
            planned.reported = here;
            if (!here) continue;
            runs_ += runs;
            disabled_ += disabled;
        }
    }
}

std::vector<Planned> Selection::InOrder(std::optional<int> seed) const {
    std::vector<int> suites = Identity(suites_.size());
    std::vector<std::vector<int>> tests;
    for (const std::vector<Planned>& suite : suites_) tests.push_back(Identity(suite.size()));
    if (seed) {
        testing::internal::Random random(static_cast<std::uint32_t>(*seed));
        int deathSuites = 0;
        while (deathSuites < std::ssize(suites_) && !suites_[deathSuites].empty() &&
               IsDeathTestSuite(suites_[deathSuites].front().info->test_suite_name())) {
            ++deathSuites;
        }
        Shuffle(random, suites, 0, deathSuites);
        Shuffle(random, suites, deathSuites, static_cast<int>(suites.size()));
        for (std::vector<int>& order : tests) Shuffle(random, order, 0, static_cast<int>(order.size()));
    }
    std::vector<Planned> order;
    for (const int suite : suites) {
        for (const int test : tests[suite]) {
            if (!suites_[suite][test].name.empty()) order.push_back(suites_[suite][test]);
        }
    }
    return order;
}

int FirstSeed() {
    const int flag = GTEST_FLAG_GET(random_seed);
    const auto raw = static_cast<unsigned>(flag != 0 ? flag : EpochMilliseconds());
    return static_cast<int>((raw - 1u) % kMaxSeed) + 1;
}

int NextSeed(int seed) {
    return seed >= kMaxSeed ? 1 : seed + 1;
}

}  // namespace testmain
