#pragma once

// Which tests a round runs and reports, and in which order: what GoogleTest would do in one process, test by test.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing {
class TestInfo;
}

namespace testmain {

struct Planned {
    const testing::TestInfo* info = nullptr;
    std::string name;  ///< "Suite.Name"
    /// Where the test's suite stands among the program's suites, as registered.
    int suite = 0;
    /// Named as disabled, which GoogleTest counts even when it runs such tests.
    bool disabled = false;
    /// False for a disabled test that the filter names: it is shown and reported as not run.
    bool runs = true;
    /// False for a disabled test of another shard, which GoogleTest shows but neither counts nor reports.
    bool reported = true;
};

class Selection {
public:
    /// From the program's listing of the tests that its filter names, with GoogleTest's sharding applied.
    explicit Selection(std::string_view listing);

    /// In the order in which GoogleTest would run them: as registered or, given a seed, shuffled as GoogleTest
    /// shuffles.
    std::vector<Planned> InOrder(std::optional<int> seed) const;

    std::size_t RunCount() const { return runs_; }
    /// The tests named as disabled among those of the round, run or not.
    std::size_t DisabledCount() const { return disabled_; }
    /// GoogleTest's note of the shard, or nothing when the tests are not sharded.
    const std::string& ShardNote() const { return shardNote_; }

private:
    /// By suite and by test, as registered; a test that the round leaves out has no name.
    std::vector<std::vector<Planned>> suites_;
    std::size_t runs_ = 0, disabled_ = 0;
    std::string shardNote_;
};

/// The seed of the first round: GoogleTest's flag, or the clock when it is 0, brought into GoogleTest's range.
int FirstSeed();
int NextSeed(int seed);

}  // namespace testmain
