// The sample, round after round: a scene change, a new venue list, a language switch, a photo and, every other round, a
// restart of the interpreter. What the process holds must level off, and it must end cleanly.
//
// The suite plays a minute and a half of game time. VINTORA_SOAK_MINUTES=30 plays half an hour; run that from the test
// program, which has no time limit: build/release/tests/e2e_tests --gtest_filter='Soak.*'. Each round's figures are
// printed as they come.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/base/Text.h"
#include "engine/data/Json.h"
#include "engine/platform/Files.h"
#include "support/HostProcess.h"
#include "support/Pixels.h"
#include "support/TestServer.h"

namespace {

/// Replaces the sample's own. A restart runs it alone, so after one it starts the rest at once, as the launch does: a
/// host message may come in the next frame.
constexpr std::string_view kCommonMain = R"(
    local packaged = Vintora.Tessel.ResourceManager.LoadLuaBytes("Assets/AssetsPackage/Lua/Common/Main.bytes")
    assert(load(packaged, "@Common/Main.lua"))()
    local Preferences = Vintora.Vessa.Preferences
    if Preferences.HasKey("SoakRestart") then
        Preferences.DeleteKey("SoakRestart")
        RESTARTED = true
        local lumo = Vintora.LumoManager.Instance
        lumo:StartHotfix(false)
        lumo:LoadLua()
        lumo:StartGame()
    end
)";

/// Goes in as the hotfix, and so comes back after each restart. Rounds are counted in game time, which restarts leave
/// alone, from when the venue is first shown. Each round's figures follow its photo, so that all that is held has been
/// drawn; the test then changes the scene and the venue list.
constexpr std::string_view kProbe = R"(
    local Vessa, Frame = Vintora.Vessa, require "Common.Frame"
    require "GameMain"
    local LANGUAGES = {"Chinese", "Japanese", "English"}

    local function SwitchLanguage(round)
        local language = Vintora.LanguageType[LANGUAGES[round % #LANGUAGES + 1]]
        Vintora.Common.Language.LocalizationManager.Instance:SetLanguage(language)
    end
    local function SharePhoto()
        Vintora.NativeToVessa.Instance:DoShare("photo", "soak", 0, 0, 1, "")
    end
    local function Restart(round)
        if round % 2 == 0 then return end
        Vessa.Preferences.SetInt("SoakRestart", 1)
        Vintora.LumoManager.Instance:Restart()
    end
    -- At these shares of a round.
    local EVENTS = {{0, SwitchLanguage}, {0.2, SharePhoto}, {0.7, Restart}}

    local run, last = Frame.Run, RESTARTED and Vessa.Time.time
    local function RunWithRounds(deltaTime)
        run(deltaTime)
        local now = Vessa.Time.time
        if not last then return end
        for _, event in ipairs(EVENTS) do
            local offset = event[1] * ROUND_SECONDS
            local round = math.floor((now - offset) / ROUND_SECONDS)
            if round > math.floor((last - offset) / ROUND_SECONDS) then event[2](round) end
        end
        last = now
    end

    local showOwner, shared = OnTriggerRefreshUserInfo, ActivityShareSuccess
    function OnTriggerRefreshUserInfo()
        showOwner()
        last = last or Vessa.Time.time
    end
    function ActivityShareSuccess(...)
        shared(...)
        collectgarbage()  -- What is kept, not what awaits the collector.
        print(("soak figures: heap %d gpu %d lua %d roots %d"):format(Vessa.Device.usedHeapBytes // 1024,
            Vessa.Graphics.CountGpuObjects(),
            math.floor(collectgarbage("count")), #Vessa.Scenes.GetRoots()))
    end

    HotfixMain = {}
    function HotfixMain.Start() Frame.Run = RunWithRounds end
    function HotfixMain.Stop() Frame.Run = run end
)";

constexpr double kStep = 0.02;
/// Time enough for a restart to show the venue again before the next photo.
constexpr double kRoundSeconds = 3;
constexpr double kShortFormMinutes = 1.5;
/// By then each language has been shown and the interpreter restarted thrice. The first round, which still holds some
/// of the launch, sets no level.
constexpr int kWarmUpRounds = 6;

enum Figure { kHeap, kResident, kFiles, kThreads, kGpuObjects, kLua, kRoots, kFigureCount };
using Figures = std::array<long, kFigureCount>;

/// How far a figure may rise above its level in the warm-up: by a fixed amount, and by some more each round.
struct Allowance {
    std::string_view name;
    long fixed;
    long perRound;
};

/// The heap is what the process has allocated and not freed: a leak of 1 MB for each restart passes its bound within a
/// few rounds in either form. Resident memory also holds what the allocator keeps, which now and then takes a step of
/// 4 MB and then stays; it grew by 5 MB over the 600 rounds of half an hour. A socket, a thread or a graphics object
/// that stays behind each round passes their bounds within the short form. Roots are whole objects kept across scenes,
/// such as the systems, and none may pile up.
constexpr std::array<Allowance, kFigureCount> kAllowances{{
    {"heap kB", 2048, 16},
    {"resident kB", 8192, 16},
    {"open files", 2, 0},
    {"threads", 2, 0},
    {"GPU objects", 8, 0},
    {"Lua kB", 64, 0},
    {"root objects", 0, 0},
}};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
/// The sanitizers hold freed memory back for a while, and have allocators of their own, so memory says nothing there.
/// Their leak check at the exit, which fails the host's status, stands in for it.
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

long CountEntries(const std::string& folder) {
    const auto entries = std::filesystem::directory_iterator(folder);
    return std::distance(begin(entries), end(entries));
}

long ResidentKb(int process) {
    std::istringstream status(Files::ReadText(Format("/proc/{0}/status", process)));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

/// From outside the process, and from the probe's line.
Figures Measure(int process, std::string_view report) {
    Figures figures{0, ResidentKb(process), CountEntries(Format("/proc/{0}/fd", process)),
                    CountEntries(Format("/proc/{0}/task", process))};
    std::istringstream words{std::string(report)};
    std::string word;
    words >> word >> word >> word >> figures[kHeap] >> word >> figures[kGpuObjects] >> word >> figures[kLua] >> word >>
        figures[kRoots];
    return figures;
}

std::string Describe(int round, const Figures& figures) {
    std::string line = Format("round {0}:", round);
    for (int figure = 0; figure < kFigureCount; ++figure) {
        line += Format(" {0} {1},", figures.at(figure), kAllowances.at(figure).name);
    }
    line.back() = '\n';
    return line;
}

class Soak : public testing::Test {
protected:
    Soak() {
        server.ServeFolder(Built("server"));
        folder.Write("data/files/LuaScripts/Common/Main.lua", kCommonMain);
        folder.Write("data/files/LuaScripts/Lumo/HotfixMain.lua",
                     Format("ROUND_SECONDS = {0}\n", kRoundSeconds).append(kProbe));
        answers_ =
            Json::Parse(ReplaceAll(Files::ReadText(Built("host/answers.json")), "{objectStorage}", server.Url()));
    }

    static std::string Built(const std::string& path) { return ProgramPath("../sample/" + path); }

    static int Rounds() {
        const char* minutes = std::getenv("VINTORA_SOAK_MINUTES");
        return static_cast<int>(std::lround((minutes ? std::stod(minutes) : kShortFormMinutes) * 60 / kRoundSeconds));
    }

    std::vector<std::string> Arguments() {
        return {"--app",
                Built("app"),
                "--data",
                folder / "data",
                "--set",
                "objectStorage=" + server.Url(),
                "--answers",
                folder.Write("answers.json", answers_.Dump()),
                "--headless",
                "--size",
                "320x180",
                "--step",
                ToText(kStep),
                "--seed",
                "1"};
    }

    /// The host's list with the collectibles one stand further on, and a picture at the first that no round had before.
    std::string VenueList(int round) {
        const Json& list = answers_["u2n_getTreasureList"]["arg"];
        std::vector<Json> items = list["data"].Items();
        std::rotate(items.begin(), items.begin() + round % static_cast<long>(items.size()), items.end());
        const std::string path = Format("/soak/{0}.png", round);
        server.Serve(path, std::string(AsText(Picture::Filled(4, 4, TextureFormat::RGB24, round).EncodePng())));
        Json data = Json::Array();
        for (std::size_t i = 0; i < items.size(); ++i) {
            Json item = items[i];
            item.Set("position", static_cast<int>(i + 1));
            if (i == 0) item.Set("showImage", server.Url(path));
            data.Append(std::move(item));
        }
        Json changed = list;
        changed.Set("data", std::move(data));
        return changed.Dump();
    }

    /// Plays the rounds and ends the run as the host does, and gives each round's figures.
    std::vector<Figures> Play(int rounds) {
        HostProcess host(Arguments(), {"LANGUAGE=en", "LC_ALL=C"});
        std::vector<Figures> figures;
        for (int round = 0; round < rounds; ++round) {
            if (!host.WaitForLog("soak figures: ") || !host.WaitForLog("\n")) break;
            const std::string& log = host.Log();
            figures.push_back(Measure(host.Id(), std::string_view(log).substr(log.rfind("soak figures: "))));
            std::cout << Describe(round, figures.back()) << std::flush;
            Send(host, "n2u_changeVenueStyle", "4");
            Send(host, "n2u_setTreasureList", VenueList(round));
        }
        Send(host, "n2u_loginout_back", "");
        status = host.Wait();
        log = host.Log();
        return figures;
    }

    static void Send(HostProcess& host, std::string_view method, const std::string& argument) {
        host.Send(Json::Object({{"method", method}, {"arg", argument}}).Dump());
    }

    TempFolder folder;
    TestServer server;
    int status = -1;
    std::string log;

private:
    Json answers_;
};

TEST_F(Soak, WhatTheProcessHoldsLevelsOffAndItEndsCleanly) {
    const int rounds = Rounds();
    const std::vector<Figures> figures = Play(rounds);
    ASSERT_EQ(figures.size(), static_cast<std::size_t>(rounds))
        << log.substr(log.size() - std::min<std::size_t>(log.size(), 4000));
    EXPECT_EQ(status, 0);
    const std::vector<std::string> lines = SplitLines(log);
    std::vector<std::string> complaints;
    std::ranges::copy_if(lines, std::back_inserter(complaints), [](const std::string& line) {
        return line.starts_with("[error]") || line.starts_with("[warning]");
    });
    EXPECT_THAT(complaints, IsEmpty());
    // Once, and again after each restart; the last round may end before its restart.
    EXPECT_GE(std::ranges::count(lines, "GameMain.Start()"), rounds / 2);

    for (int figure = 0; figure < kFigureCount; ++figure) {
        if ((figure == kHeap || figure == kResident) && !kResidentMemoryTells) continue;
        const Allowance& allowance = kAllowances.at(figure);
        long level = 0;
        for (int round = 1; round < kWarmUpRounds; ++round) level = std::max(level, figures.at(round).at(figure));
        for (int round = kWarmUpRounds; round < rounds; ++round) {
            const long bound = level + allowance.fixed + allowance.perRound * (round - kWarmUpRounds + 1);
            if (figures.at(round).at(figure) <= bound) continue;
            ADD_FAILURE() << allowance.name << " rose from " << level << " to " << figures.at(round).at(figure)
                          << " by round " << round;
            break;
        }
    }
}

}  // namespace
