#include <filesystem>
#include <fstream>

#include "engine/voice/VoicePacket.h"
#include "fuzz/VoiceDatagrams.h"
#include "support/HostProcess.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

/// A fuzz target's program of the release build, which replays the inputs that it is given.
std::string Target(std::string_view name = "FuzzIni") {
    return fs::read_symlink("/proc/self/exe").replace_filename("fuzz/" + std::string(name));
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
    const std::string said[] = {"Running 2 inputs",     "Running 3 inputs",           "cannot read /proc/self/mem",
                                "there is no input in", "there is no file or folder", "name at least one input"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> command = cases[i].first;
        command.insert(command.begin(), Target());
        ChildProcess replay(command);
        EXPECT_EQ(replay.Wait(), cases[i].second) << replay.Log();
        EXPECT_THAT(replay.Log(), HasSubstr(said[i]));
    }
}

TEST(FuzzReplay, KeepsTheProgramsLogOutOfItsOutput) {
    // A string table that the reader refuses, which the program logs as an error.
    const TempFolder folder;
    std::ofstream(folder / "table.xml") << "<Dictionaries><Dictionary Language=";
    ChildProcess replay({Target("FuzzStringTable"), "-runs=0", folder / "table.xml"});
    EXPECT_EQ(replay.Wait(), 0) << replay.Log();
    EXPECT_THAT(replay.Log(), AllOf(HasSubstr("Executed "), Not(HasSubstr("[error]")))) << replay.Log();
}

/// The roster of a client alone in its room, then the speech of someone who is not in it, which is not played.
std::string SpeechFromOutside() {
    using Vessa::VoicePacket;
    Vessa::Bytes datagrams;
    Fuzz::AppendDatagram(datagrams, VoicePacket{VoicePacket::Kind::Roster, 7}.Write());
    for (std::uint32_t sequence = 0; sequence < 10; ++sequence) {
        const Vessa::Bytes frame(40, 0x55);
        Fuzz::AppendDatagram(datagrams, VoicePacket{VoicePacket::Kind::Sound, 8, sequence, frame}.Write());
    }
    return {datagrams.begin(), datagrams.end()};
}

TEST(FuzzReplay, HoldsASeedToWhatAValidInputGives) {
    // Bytes that are no clip, a datagram that no relay sends, and speech that is not heard: as what a fuzzer found
    // they are inputs handled, and as seeds, which are made from valid files, they fail.
    struct Invalid {
        std::string target, bytes, fault;
    };
    const Invalid invalid[] = {
        {"FuzzVideo", "no clip", "gave no frame"},
        {"FuzzVoiceDatagrams", std::string("\x02\x00\xFF\xFF", 4), "told nothing of what the relay sent"},
        {"FuzzVoiceDatagrams", SpeechFromOutside(), "holds speech that the mix did not play"},
    };
    for (const auto& [target, bytes, fault] : invalid) {
        const TempFolder folder;
        for (const std::string name : {"found-input", "seed-input"}) std::ofstream(folder / name) << bytes;
        ChildProcess found({Target(target), "-runs=0", folder / "found-input"});
        EXPECT_EQ(found.Wait(), 0) << target << "\n" << found.Log();
        ChildProcess seed({Target(target), "-runs=0", folder / "seed-input"});
        EXPECT_NE(seed.Wait(), 0) << target << "\n" << seed.Log();
        EXPECT_THAT(seed.Log(), HasSubstr("ERROR: the seed " + folder / "seed-input" + ", a valid input, " + fault))
            << seed.Log();
    }
}

}  // namespace
