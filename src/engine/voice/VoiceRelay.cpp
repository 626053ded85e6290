/*
 * Keeps a list of members by address and forwards packets within each room. One thread receives,
 * handles and answers each datagram in turn, and it alone touches `members_`, so there is no lock.
 * A join call admits a stranger or is answered with a roster; other packets count only from
 * members.
 */
#include "engine/voice/VoiceRelay.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Vessa {
namespace {

using Kind = VoicePacket::Kind;

/// So that a roster fits a datagram.
constexpr std::size_t kMaxInRoom = 256;
constexpr std::size_t kMaxMembers = 4096;

// A steady clock, so that setting the system time drops nobody.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// `thread_` is declared last: it starts when the other members are ready, and its destructor asks
// for the stop and joins before the socket closes.
VoiceRelay::VoiceRelay(int port)
    : socket_(UdpSocket::BoundTo(SocketAddress::Resolve("127.0.0.1", port).front())),
      thread_(std::bind_front(&VoiceRelay::Run, this)) {}

std::string VoiceRelay::Address() const {
    const SocketAddress address = socket_.LocalAddress();
    return Format("{0}:{1}", address.Host(), address.Port());
}

void VoiceRelay::Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        Guarded([&] {
            const std::optional<UdpSocket::Datagram> datagram = socket_.Receive();
            if (!datagram) {
                // Waits only when no datagram is left to read.
                socket_.WaitForDatagram(stop);
            } else if (const std::optional<VoicePacket> packet = VoicePacket::Read(datagram->bytes)) {
                Handle(*packet, datagram->sender);
            }
        });
    }
}

void VoiceRelay::Handle(const VoicePacket& packet, const SocketAddress& sender) {
    const double now = Now();
    if (packet.kind == Kind::Join) {
        // Silent members are cleared before the lookup, so one who calls again after more than 10
        // s is admitted anew. The others learn of a removal from the roster that answers their
        // next call.
        std::erase_if(members_,
                      [&](const Member& other) { return now - other.lastHeard > VoicePacket::kSilenceSeconds; });
    }
    const auto member = std::ranges::find(members_, sender, &Member::address);
    if (member == members_.end()) {
        if (packet.kind == Kind::Join) Admit(std::string(AsText(packet.payload)), packet.user, sender);
        return;
    }

    member->lastHeard = now;
    // A packet speaks for the member who sent it, whomever it names.
    if (packet.kind == Kind::Join) {
        SendRoster(*member);
    } else if (packet.kind == Kind::Sound) {
        SendToOthers(*member, {Kind::Sound, member->user, packet.sequence, packet.payload});
    } else if (packet.kind == Kind::Leave) {
        // Sent before the erase, which ends the life of `*member`.
        SendToOthers(*member, {Kind::Leave, member->user});
        members_.erase(member);
    }
}

void VoiceRelay::Admit(std::string room, std::uint32_t user, const SocketAddress& sender) {
    const std::vector<std::uint32_t> present = UsersIn(room);
    const auto isTaken = [&](std::uint32_t id) { return std::ranges::find(present, id) != present.end(); };
    if (present.size() >= kMaxInRoom || members_.size() >= kMaxMembers) return Refuse("The channel is full", sender);
    // 0 is never taken, as no member is stored with it. It is replaced by counting up from
    // `lastAssigned_`, first 0x80000001, past ids in use in this room.
    if (isTaken(user)) return Refuse("The user id is in use in this channel", sender);
    while (user == 0 || isTaken(user)) user = ++lastAssigned_;

    members_.push_back({sender, room, user, Now()});
    // The newcomer learns its id from this, and the others hear of it without waiting for their
    // next call.
    for (const Member& member : members_) {
        if (member.room == room) SendRoster(member);
    }
}

void VoiceRelay::Refuse(std::string_view reason, const SocketAddress& sender) {
    socket_.Send(VoicePacket{.kind = Kind::Refusal, .payload = AsBytes(reason)}.Write(), sender);
}

std::vector<std::uint32_t> VoiceRelay::UsersIn(const std::string& room) const {
    std::vector<std::uint32_t> users;
    for (const Member& member : members_) {
        if (member.room == room) users.push_back(member.user);
    }
    return users;
}

void VoiceRelay::SendRoster(const Member& member) {
    std::vector<std::uint32_t> others = UsersIn(member.room);
    std::erase(others, member.user);
    // The user bytes are a temporary that the payload points into, so the packet must be written
    // within this same expression.
    socket_.Send(VoicePacket{Kind::Roster, member.user, 0, VoicePacket::WriteUsers(others)}.Write(), member.address);
}

void VoiceRelay::SendToOthers(const Member& speaker, const VoicePacket& packet) {
    const Bytes datagram = packet.Write();
    for (const Member& member : members_) {
        // Compares addresses, so `speaker` must be the element of `members_` itself and not a
        // copy.
        if (member.room == speaker.room && &member != &speaker) socket_.Send(datagram, member.address);
    }
}

}  // namespace Vessa
