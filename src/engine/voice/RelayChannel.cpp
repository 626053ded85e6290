/*
 * Runs one voice channel over UDP, driven by `Update` once a frame. The relay's address is looked
 * up on a worker, then the socket opens, and from there each update reads what has arrived and
 * repeats the join call on a timer. The relay answers with rosters, which confirm the join, carry
 * the user id and correct the list of users. Events are not raised here but appended to the shared
 * `notices_`, and a failure is final: `failed_` stops all further work.
 */
#include "engine/voice/RelayChannel.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Workers.h"
#include "engine/frame/Clock.h"
#include "engine/math/Math.h"
#include "engine/net/Uri.h"
#include "engine/platform/Application.h"

namespace Vessa {
namespace {

using Kind = VoicePacket::Kind;

constexpr double kCallInterval = 0.5;
// 10 s of silence at one call every 0.5 s makes 20 calls.
constexpr int kMaxUnansweredCalls = static_cast<int>(VoicePacket::kSilenceSeconds / kCallInterval);
constexpr int kMaxDatagramsPerFrame = 1000;

// The task is shared because a `packaged_task` cannot be copied. An error while resolving is kept
// in the future and comes out of `get` in `FindRelay`.
std::future<SocketAddress> LookUp(const std::string& hostAndPort) {
    const auto task = std::make_shared<std::packaged_task<SocketAddress()>>([hostAndPort] {
        const Uri relay("udp://" + hostAndPort);
        const std::vector<SocketAddress> addresses = SocketAddress::Resolve(relay.Host(), relay.Port());
        const auto preferred = std::ranges::find(addresses, AddressFamily::IPv4, &SocketAddress::Family);
        return preferred == addresses.end() ? addresses.front() : *preferred;
    });
    std::future<SocketAddress> address = task->get_future();
    Workers::Run([task] { (*task)(); });
    return address;
}

}  // namespace

// `requested_` and `room_` are declared before `connection_`, so they read the parameter before it
// is moved from.
RelayChannel::RelayChannel(const std::string& appId, VoiceConnection connection, std::vector<VoiceNotice>& notices)
    : requested_(connection),
      room_(appId + '\n' + connection.channel),
      notices_(notices),
      connection_(std::move(connection)),
      startTime_(Clock::Seconds()) {
    if (const std::string relay = Application::Setting("voiceRelay"); relay.empty()) {
        Fail(VoiceCode::NoService, "The voiceRelay setting names no relay");
    } else {
        lookup_ = LookUp(relay);
    }
}

RelayChannel::~RelayChannel() {
    Send({Kind::Leave, connection_.user});
}

bool RelayChannel::IsPublishing() const {
    // Nothing is sent before the first roster, which ends `joining_`.
    return !joining_ && !failed_ && publishes_ && recordsAndPlays_ && role_ == VoiceRole::Broadcaster;
}

void RelayChannel::Apply(const VoiceOptions& options) {
    subscribes_ = options.subscribeAudio.value_or(subscribes_);
    publishes_ = options.publishMicrophone.value_or(publishes_);
    recordsAndPlays_ = options.recordAndPlay.value_or(recordsAndPlays_);
    // The relay is not told of the role, which only decides whether we publish. A change made
    // while joining raises no event.
    if (const VoiceRole before = std::exchange(role_, options.role.value_or(role_)); before != role_ && !joining_) {
        notices_.push_back([connection = connection_](VoiceEvents& events) { events.OnRoleChanged(connection); });
    }
}

void RelayChannel::Update(float gain) {
    if (failed_) return;
    // Set before receiving, because `Play` drops sound at a gain of 0.
    gain_ = subscribes_ && recordsAndPlays_ ? gain : 0;
    try {
        if (!socket_) FindRelay();
        if (!socket_) return;
        ReceiveAll();
    } catch (const Error& error) {
        // Once joined, the calls go on until the relay is back.
        if (joining_) return Fail(VoiceCode::Unreachable, error.what());
    }
    KeepInTouch();
    for (auto& [user, player] : users_) {
        // Only the player goes; the entry stays, so the user is not announced again when sound
        // comes back on.
        if (gain_ == 0) player.reset();
        if (player) player->SetGain(gain_);
    }
}

void RelayChannel::SendSound(ByteSpan frame) {
    Send({Kind::Sound, connection_.user, sequence_++, frame});
}

// Polls without blocking the frame. The future can be read only once: either the socket then
// exists, or the error fails the channel, which is still joining at this point.
void RelayChannel::FindRelay() {
    if (lookup_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    relay_ = lookup_.get();
    socket_.emplace(UdpSocket::ConnectedTo(relay_));
}

void RelayChannel::ReceiveAll() {
    // The limit keeps a flood of datagrams from holding up the frame, and a refusal ends the loop
    // at once.
    for (int i = 0; i < kMaxDatagramsPerFrame && !failed_; ++i) {
        const std::optional<UdpSocket::Datagram> datagram = socket_->Receive();
        if (!datagram) return;
        if (const std::optional<VoicePacket> packet = VoicePacket::Read(datagram->bytes)) Handle(*packet);
    }
}

void RelayChannel::Handle(const VoicePacket& packet) {
    switch (packet.kind) {
        case Kind::Roster: return ReadRoster(packet);
        case Kind::Sound: return Play(packet);
        case Kind::Leave: return DropUser(packet.user, VoiceOfflineReason::Left);
        case Kind::Refusal: return Fail(VoiceCode::Refused, std::string(AsText(packet.payload)));
        case Kind::Join: return;
    }
}

// With users 5 and 7 known, a roster of 7 and 9 reports 5 as dropped and 9 as joined, and leaves 7
// and its player alone.
void RelayChannel::ReadRoster(const VoicePacket& roster) {
    connection_.user = roster.user;
    // The notices capture copies, since they may be told after this channel is gone.
    const VoiceConnection connection = connection_;
    const int elapsed = ElapsedMilliseconds();
    if (joining_) {
        notices_.push_back([=](VoiceEvents& events) { events.OnJoined(connection, elapsed); });
    } else if (unansweredCalls_ > kMaxUnansweredCalls) {
        notices_.push_back([=](VoiceEvents& events) { events.OnRejoined(connection); });
    }
    joining_.reset();
    unansweredCalls_ = 0;

    const std::vector<std::uint32_t> present = roster.ReadUsers();
    for (auto next = users_.begin(); next != users_.end();) {
        // Steps on before `DropUser` erases the entry, which would invalidate an iterator to it.
        const std::uint32_t user = next++->first;
        if (std::ranges::find(present, user) == present.end()) DropUser(user, VoiceOfflineReason::Dropped);
    }
    for (const std::uint32_t user : present) {
        if (!users_.try_emplace(user).second) continue;
        notices_.push_back([=](VoiceEvents& events) { events.OnUserJoined(connection, user, elapsed); });
    }
}

void RelayChannel::DropUser(std::uint32_t user, VoiceOfflineReason reason) {
    // A user is reported offline once, even if a leave packet and a roster both tell of it.
    if (users_.erase(user) == 0) return;
    notices_.push_back([connection = connection_, user, reason](VoiceEvents& events) {
        events.OnUserOffline(connection, user, reason);
    });
}

void RelayChannel::Play(const VoicePacket& sound) {
    const auto speaker = users_.find(sound.user);
    // Sound from a user whom no roster has named yet is dropped. The output is opened last, only
    // when there is something to play.
    if (gain_ == 0 || speaker == users_.end() || !AudioOutput::Open()) return;
    if (!speaker->second) speaker->second = std::make_unique<VoicePlayer>();
    speaker->second->Add(sound.sequence, sound.payload);
}

void RelayChannel::KeepInTouch() {
    const double now = Clock::Seconds();
    if (failed_ || now < nextCall_) return;
    nextCall_ = now + kCallInterval;
    // Calls are counted, not seconds, so that a stall of our own is not held against the relay.
    if (unansweredCalls_++ == kMaxUnansweredCalls) {
        const std::string message = "The relay does not answer";
        if (joining_) return Fail(VoiceCode::Unreachable, message);
        notices_.push_back([=](VoiceEvents& events) { events.OnError(VoiceCode::Unreachable, message); });
    }
    // After the first roster this carries the assigned id, so a relay that has forgotten us is
    // asked for the same one.
    Send({Kind::Join, connection_.user, 0, AsBytes(room_)});
}

void RelayChannel::Send(const VoicePacket& packet) {
    if (socket_) socket_->Send(packet.Write(), relay_);
}

void RelayChannel::Fail(VoiceCode code, std::string message) {
    failed_ = true;
    notices_.push_back([code, message = std::move(message)](VoiceEvents& events) { events.OnError(code, message); });
}

int RelayChannel::ElapsedMilliseconds() const {
    return Math::ToInt((Clock::Seconds() - startTime_) * 1000);
}

}  // namespace Vessa
