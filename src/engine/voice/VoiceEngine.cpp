/*
 * Implements the voice engine on top of relay channels, unless a factory supplies another.
 * Operations change the channels at once but only queue their events. The frame tick then updates
 * the channels, removes failed ones, sends recorded sound and tells the queued notices last.
 * Channels write into the engine's own notice list, so they must not outlive it.
 */
#include "engine/voice/VoiceEngine.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Event.h"
#include "engine/voice/RelayChannel.h"

namespace Vessa {
namespace {

constexpr std::size_t kMaxNameSize = 256;

struct Service {
    VoiceEngine::Factory factory;
};

/// Raised once a frame, from its first use on.
struct FrameTick : Event<> {
    // The system captures `this`, so a tick must stay in place; `Immortal` holds the one that all
    // engines share.
    FrameTick() {
        FrameLoop::AddSystem(Stage::Events, [this] { Raise(); });
    }
};

class RelayVoiceEngine final : public VoiceEngine {
public:
    explicit RelayVoiceEngine(std::string appId) : appId_(std::move(appId)) {}
    ~RelayVoiceEngine() override { *events_ = nullptr; }

    void SetEvents(VoiceEvents* events) override { *events_ = events; }

    // The relay has no use for the token, so it is never sent.
    VoiceCode Join(const VoiceConnection& connection, const std::string&, const VoiceOptions& options) override {
        // Both names travel in every join call, so its payload is at most 256 + 1 + 256 = 513
        // bytes.
        if (connection.channel.empty() || connection.channel.size() > kMaxNameSize || appId_.size() > kMaxNameSize) {
            return VoiceCode::InvalidArgument;
        }
        if (Find(connection)) return VoiceCode::AlreadyJoined;
        // The options are applied while the channel is still joining, so an initial audience role
        // raises no role event.
        channels_.emplace_back(std::make_unique<RelayChannel>(appId_, connection, notices_))->Apply(options);
        return VoiceCode::Ok;
    }

    VoiceCode Leave(const VoiceConnection& connection) override {
        const RelayChannel* channel = Find(connection);
        if (!channel) return VoiceCode::NotJoined;
        // Copies the connection before the channel is destroyed. The copy has the assigned user
        // id, even if the caller passed 0.
        notices_.push_back([left = channel->Connection()](VoiceEvents& events) { events.OnLeft(left); });
        std::erase_if(channels_, [&](const auto& other) { return other.get() == channel; });
        return VoiceCode::Ok;
    }

    VoiceCode UpdateOptions(const VoiceConnection& connection, const VoiceOptions& options) override {
        RelayChannel* channel = Find(connection);
        if (!channel) return VoiceCode::NotJoined;
        channel->Apply(options);
        return VoiceCode::Ok;
    }

    VoiceCode MuteRemoteAudio(const VoiceConnection& connection, bool mute) override {
        return UpdateOptions(connection, {.subscribeAudio = !mute});
    }

    void SetAudioEnabled(bool enabled) override { audioEnabled_ = enabled; }
    void SetPlaybackVolume(int volume) override { volume_ = std::clamp(volume, 0, kMaxVolume); }
    std::string Version() const override { return "1.0.0"; }

private:
    // A channel answers to the connection as requested and as assigned. The pointer holds only
    // until the channel is erased.
    RelayChannel* Find(const VoiceConnection& connection) const {
        const auto found =
            std::ranges::find_if(channels_, [&](const auto& other) { return other->Matches(connection); });
        return found == channels_.end() ? nullptr : found->get();
    }

    void Update() {
        // A volume of 250 gives a gain of 2.5.
        for (const auto& channel : channels_) channel->Update(audioEnabled_ ? 1.0f * volume_ / kNormalVolume : 0);
        // Removing a failed channel lets the same connection be joined again; its error is already
        // among the notices.
        std::erase_if(channels_, [](const auto& channel) { return channel->HasFailed(); });
        Publish();

        const auto events = events_;  // A handler may destroy this engine.
        // The list is taken out first, so what handlers cause is told in the next frame. From here
        // on the loop uses only locals, and the shared pointer reads null once the engine is gone.
        for (const VoiceNotice& notice : std::exchange(notices_, {})) {
            if (*events) Guarded([&] { notice(**events); });
        }
    }

    /// The microphone is open only while some channel carries it.
    void Publish() {
        const bool wanted = audioEnabled_ && std::ranges::any_of(channels_, &RelayChannel::IsPublishing);
        // The recorder is switched only when the wish changes. If the microphone cannot be opened,
        // the error is told once, and the next attempt waits until recording has been unwanted in
        // between.
        if (std::exchange(recording_, wanted) != wanted) SwitchRecorder();
        if (!recorder_) return;
        // Takes all frames recorded since the last update. Each is encoded once, and every channel
        // numbers it for itself.
        while (const std::optional<Bytes> frame = recorder_->NextFrame()) {
            for (const auto& channel : channels_) {
                if (channel->IsPublishing()) channel->SendSound(*frame);
            }
        }
    }

    void SwitchRecorder() {
        recorder_.reset();
        try {
            if (recording_) recorder_.emplace();
        } catch (const Error& error) {
            notices_.push_back([error](VoiceEvents& events) { events.OnError(VoiceCode::NoMicrophone, error.what()); });
        }
    }

    std::string appId_;
    std::shared_ptr<VoiceEvents*> events_ = std::make_shared<VoiceEvents*>();
    std::vector<VoiceNotice> notices_;
    std::vector<std::unique_ptr<RelayChannel>> channels_;
    std::optional<VoiceRecorder> recorder_;
    int volume_ = kNormalVolume;
    bool audioEnabled_ = true;
    bool recording_ = false;
    // Declared last, so that all that `Update` uses exists before the first tick and outlives the
    // subscription.
    Subscription tick_ = Immortal<FrameTick>().Subscribe([this] { Update(); });
};

}  // namespace

std::unique_ptr<VoiceEngine> VoiceEngine::Create(const std::string& appId) {
    const Factory& factory = Immortal<Service>().factory;
    return factory ? factory(appId) : std::make_unique<RelayVoiceEngine>(appId);
}

void VoiceEngine::SetFactory(Factory factory) {
    // Affects only engines created afterwards; an empty factory brings the relay back.
    Immortal<Service>().factory = std::move(factory);
}

}  // namespace Vessa
