/*
 * Connects voice clients to a real relay, hums into the microphone and measures how much of that
 * tone comes back in the mix. `Join` brings in the module under test through `rtc`, and
 * `JoinOther` adds plain engines that either talk or listen. Since microphone and mix are common
 * to them all, a test proves who hears whom by letting in one listener at a time and using
 * `ComesTo` or `StaysSilent`. Other outcomes are read from the log or from the events that an
 * `Other` records.
 */
#include "bridge/host/VessaToNative.h"
#include "bridge/online/OnlineTest.h"
#include "bridge/voice/RtcSystem.h"
#include "engine/frame/Clock.h"
#include "engine/net/Uri.h"
#include "engine/platform/Application.h"
#include "engine/voice/VoiceRelay.h"
#include "support/MixMeter.h"

namespace {

constexpr float kHum = 440;
constexpr char kAppId[] = "0123456789abcdef0123456789abcdef";

/// The module is one client of a real relay; `Other` makes further ones. They share the microphone and the mix, so a
/// test lets one side talk and the other listen.
class VoiceThreads : public OnlineTest {
protected:
    struct Other : VoiceEvents {
        void OnJoined(const VoiceConnection&, int) override { joined = true; }
        void OnError(VoiceCode code, const std::string&) override { error = code; }
        void OnUserOffline(const VoiceConnection&, std::uint32_t user, VoiceOfflineReason) override {
            gone.push_back(user);
        }

        std::unique_ptr<VoiceEngine> engine;
        bool joined = false;
        VoiceCode error = VoiceCode::Ok;
        std::vector<std::uint32_t> gone;
    };
    enum Part { kTalks, kListens };

    VoiceThreads() {
        // The relay has picked its address by now, and the setting has to be in place before a
        // test joins. The script function supplies the module's app id, which one test replaces.
        Application::SetSetting("voiceRelay", relay->Address());
        HumIntoMicrophone(kHum);
        Lua(Format("function GetVoxaRtcApppId() return '{0}' end", kAppId));
    }

    // Returns on an error as well as on success, so a test can check that a join is refused.
    Other& JoinOther(const VoiceConnection& connection, Part part, const std::string& appId = kAppId) {
        Other& other = others.emplace_back();
        other.engine = VoiceEngine::Create(appId);
        other.engine->SetEvents(&other);
        other.engine->Join(connection, "", {.subscribeAudio = part == kListens, .publishMicrophone = part == kTalks});
        EXPECT_TRUE(RunUntil([&] { return other.joined || other.error != VoiceCode::Ok; }));
        return other;
    }

    void Join(const std::string& channel, std::uint32_t user) {
        rtc.JoinUseChannel(channel, user);
        ASSERT_TRUE(RunUntilLogged(Format("OnJoinChannelSuccess channelName: {0}, uid: {1}", channel, user)));
    }

    /// The relay's thread may lag behind the frames, so a level is waited for.
    bool ComesTo(float level) {
        // Allows a tenth of the level plus the silence threshold, so waiting for a level works for
        // loud and quiet targets alike.
        return RunUntil([&] { return std::abs(mix.Latest(0.1f).Level(kHum) - level) <= kSilence + level / 10; });
    }

    // Listens for two seconds and keeps the loudest moment, so one short burst is enough to fail.
    bool StaysSilent() {
        const double end = Time::PreciseNow() + 2;
        float loudest = 0;
        return RunUntil([&] {
                   loudest = std::max(loudest, mix.Latest().Level(kHum));
                   return Time::PreciseNow() > end;
               }) &&
               loudest < kSilence;
    }

    /// A mono sound in the middle reaches each channel at this share.
    static constexpr float kVoiceLevel = kToneLevel * 0.6f;

    MixMeter mix;
    // Optional so that a test can stop the relay and start another. `others` is declared later and
    // therefore destroyed first, while the relay still exists.
    std::optional<VoiceRelay> relay{std::in_place};
    // A list keeps its elements in place: each engine holds a pointer to its `Other`, and tests
    // keep references while they add more.
    std::list<Other> others;
    RtcSystem& rtc = RtcSystem::Instance();
};

TEST_F(VoiceThreads, ListeningAndVolumeChangeWhatIsHeard) {
    JoinOther({"hall", 1}, kTalks);
    Join("hall", 2);
    EXPECT_TRUE(StaysSilent());
    rtc.EnableAudio();
    EXPECT_TRUE(ComesTo(kVoiceLevel)) << mix.Latest().Level(kHum);
    // The fraction is cut off, not rounded. The levels fit a gain of volume / 50: 25 halves what
    // was heard before and 100 doubles it.
    rtc.SetHiFiVloume(25.9f);
    EXPECT_EQ(rtc.GetVolume(), 25);
    EXPECT_TRUE(ComesTo(kVoiceLevel / 2));
    rtc.SetHiFiVloume(100);
    EXPECT_TRUE(ComesTo(kVoiceLevel * 2));
    rtc.DisableAudio();
    // Gives sound that is already on its way time to run out before silence is demanded.
    RunSeconds(0.2f);
    EXPECT_TRUE(StaysSilent());
    EXPECT_THAT(log.lines, AllOf(Contains(HasSubstr("Voxa OnUserJoined uid: $1 ")), Not(Contains(HasSubstr(kAppId)))));
}

TEST_F(VoiceThreads, OtherChannelsAndOtherAppsHearNothing) {
    rtc.EnableMuteRecordingSignal();
    Join("hall", 1);
    JoinOther({"garden", 2}, kListens);
    JoinOther({"hall", 3}, kListens, "another app");
    EXPECT_TRUE(StaysSilent());
    // Without a listener who does hear the hum, the silence above could also come from a dead
    // microphone.
    JoinOther({"hall", 0}, kListens);
    EXPECT_TRUE(ComesTo(kVoiceLevel));
}

// After switching off and on again, "hall" must stay silent, although `JoinChannelEx` had been
// heard there, and only channel "8", joined as user 8, carries the voice. Its listener joins last
// because its sound in the common mix would hide whether "hall" is silent.
TEST_F(VoiceThreads, MicrophoneOffSilencesEveryChannelAndOnReachesTheUsersOwn) {
    JoinOther({"hall", 1}, kListens);
    rtc.EnableMuteRecordingSignal();
    rtc.JoinChannelEx("hall", 7);
    ASSERT_TRUE(ComesTo(kVoiceLevel));
    Join("8", 8);
    rtc.DisableMuteRecordingSignal();
    // Demands a whole second with hardly any hum, so that no remainder reaches the silence check
    // below.
    ASSERT_TRUE(RunUntil([&] { return mix.Latest(1).Level(kHum) < kSilence / 10; }));

    rtc.EnableMuteRecordingSignal();
    EXPECT_TRUE(StaysSilent());
    JoinOther({"8", 1}, kListens);
    EXPECT_TRUE(ComesTo(kVoiceLevel));
}

TEST_F(VoiceThreads, TheQuitLeavesEveryListedChannel) {
    const Other& inHall = JoinOther({"hall", 1}, kListens);
    const Other& inGarden = JoinOther({"garden", 1}, kListens);
    Join("hall", 7);
    Join("garden", 7);
    // User 7 is still taken in "hall", which shows that joining "garden" did not leave it. The
    // quit therefore has two channels to leave.
    EXPECT_EQ(JoinOther({"hall", 7}, kTalks).error, VoiceCode::Refused);
    VessaToNative::Instance().QuitPost();
    EXPECT_TRUE(RunUntil([&] { return inHall.gone == std::vector{7u} && inGarden.gone == std::vector{7u}; }));
}

TEST_F(VoiceThreads, AJoinWithoutARelayReportsTheErrorEvent) {
    for (const char* address : {"", "127.0.0.1:1", "not an address"}) {
        // Otherwise the error line of the previous address would satisfy the wait.
        log.lines.clear();
        Application::SetSetting("voiceRelay", address);
        rtc.JoinUseChannel("hall", 1);
        EXPECT_TRUE(RunUntilLogged("Voxa OnError err: ")) << address;
    }
}

TEST_F(VoiceThreads, AClientFindsBackToARestartedRelay) {
    Join("hall", 1);
    // The new relay must listen on the old port, because the client keeps trying the address it
    // joined with.
    const int port = Uri("udp://" + relay->Address()).Port();
    relay.reset();
    // Makes the clock follow the engine's unscaled time, so the client's timeout passes with the
    // test's frames. Adding the old reading keeps the clock from falling back.
    Clock::SetSecondsSource([start = Clock::Seconds()] { return start + Time::PreciseUnscaledNow(); });
    ASSERT_TRUE(RunUntilLogged("The relay does not answer"));
    relay.emplace(port);
    EXPECT_TRUE(RunUntilLogged("Voxa OnRejoinChannelSuccess"));
}

TEST_F(VoiceThreads, WithoutAnAppIdEachOperationLogsOneError) {
    Lua(R"(
        GetVoxaRtcApppId = function() end
        local rtc = V.RtcSystem.Instance
        rtc:LeaveAllChannel()
        rtc:JoinUseChannel("hall", 1) rtc:LeaveUseChannel("hall", 1) rtc:EnableAudio()
        rtc:EnableMuteRecordingSignal() rtc:SetHiFiVloume(3)
        rtc:LeaveAllChannel()
        assert(rtc:GetVolume() == 0 and not rtc:IsOpenMic() and not rtc:IsOpenAudio()))");
    // Seven calls but five errors, which fits `LeaveAllChannel` adding none either time it is
    // called.
    EXPECT_THAT(log.errors, SizeIs(5));
}

TEST_F(VoiceThreads, AConfiguredComponentTalksUntilItGoes) {
    // The listener uses the component's own app id, since clients with different ids do not hear
    // each other. The component's user id is not known here, so the end only counts who left.
    const Other& listener = JoinOther({"palmyr", 1}, kListens, "app");
    const auto object = Spawn(R"({"components": [{"type": "JoinChannelAudio", "_appID": "app"}]})");
    EXPECT_TRUE(ComesTo(kVoiceLevel));
    Destroy(object);
    EXPECT_TRUE(RunUntil([&] { return listener.gone.size() == 1; }));
}

}  // namespace
