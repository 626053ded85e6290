#include <filesystem>
#include <fstream>

#include "support/HostProcess.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

/// A fuzz target's program of the release build, which replays the inputs that it is given.
std::string Target() {
    return fs::read_symlink("/proc/self/exe").replace_filename("fuzz/FuzzIni");
}

TEST(FuzzReplay, RunsEveryInputAndFailsOnOneThatItCannotRunOrOnNone) {
    const TempFolder folder;
    fs::create_directories(folder / "inputs");
    fs::create_directories(folder / "empty");
    std::ofstream(folder / "inputs/a.ini") << "[Section]\nkey=value\n";
    std::ofstream(folder / "inputs/b.ini") << "[";
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"-runs=0", folder / "inputs"}, 0},
        {{"-runs=0", folder / "inputs/a.ini", folder / "inputs"}, 0},
        // A file whose bytes cannot be read, even by root: it would have run as an empty input.
        {{"-runs=0", folder / "inputs", "/proc/self/mem"}, 1},
        {{"-runs=0", folder / "empty"}, 1},
        {{"-runs=0", folder / "missing"}, 1},
        {{"-runs=0"}, 1},
    };
    const std::string said[] = {"Running 2 inputs", "Running 3 inputs", "cannot read /proc/self/mem",
                                "there is no input in", "there is no file or folder", "name at least one input"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> command = cases[i].first;
        command.insert(command.begin(), Target());
        ChildProcess replay(command);
        EXPECT_EQ(replay.Wait(), cases[i].second) << replay.Log();
        EXPECT_THAT(replay.Log(), HasSubstr(said[i]));
    }
}

}  // namespace
