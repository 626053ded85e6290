/*
 * Fixes the bytes of a voice datagram and what reading one accepts. The header takes 12 bytes: two
 * letters, a version, the kind, then the user and the sequence as little-endian 32-bit numbers;
 * the payload is whatever follows. A roster's payload is a list of users, four bytes each.
 */
#include "engine/voice/VoicePacket.h"
#include "support/TestSupport.h"

namespace {

using testing::ElementsAreArray;
using Vessa::Bytes;
using Vessa::VoicePacket;
using Kind = VoicePacket::Kind;

Bytes Datagram(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(VoicePacket, IsLaidOutAsThePeersReadItAndReadsBackWhatWasWritten) {
    const Bytes frame = {0xFC, 0xFF, 0xFE};
    const Bytes written = VoicePacket{Kind::Sound, 0x80000002, 0x01020304, frame}.Write();
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end: 12 bytes of header and 3 of payload. User 0x80000002 comes out as 02 00 00 80.
    EXPECT_EQ(written, Datagram(std::string_view("VV\1\4\2\0\0\x80\4\3\2\1\xFC\xFF\xFE", 15)));
    for (const Kind kind : {Kind::Join, Kind::Leave, Kind::Roster, Kind::Sound, Kind::Refusal}) {
        const Bytes datagram = VoicePacket{kind, 7, 9, frame}.Write();
        const std::optional<VoicePacket> read = VoicePacket::Read(datagram);
        ASSERT_TRUE(read) << static_cast<int>(kind);
        EXPECT_EQ(read->kind, kind);
        EXPECT_EQ(read->user, 7u);
        EXPECT_EQ(read->sequence, 9u);
        EXPECT_THAT(read->payload, ElementsAre(0xFC, 0xFF, 0xFE));
        // The payload is the datagram's own bytes, which stay while it is handled.
        EXPECT_EQ(read->payload.data(), datagram.data() + 12);
    }
}

TEST(VoicePacket, WhatIsNoPacketOfThisVersionIsNoneAndAHeaderAloneHasAnEmptyPayload) {
    const std::string_view header("VV\1\3\1\0\0\0\0\0\0\0", 12);
    EXPECT_TRUE(VoicePacket::Read(Datagram(header)));
    EXPECT_THAT(VoicePacket::Read(Datagram(header))->payload, IsEmpty());
    // Each differs from the good header in one respect: nothing at all, a byte short, a wrong
    // letter, another version, small letters.
    const std::string_view refused[] = {
        "",
        header.substr(0, 11),
        std::string_view("VX\1\3\1\0\0\0\0\0\0\0", 12),
        std::string_view("VV\2\3\1\0\0\0\0\0\0\0", 12),
        std::string_view("vv\1\3\1\0\0\0\0\0\0\0", 12),
    };
    for (const std::string_view datagram : refused) {
        EXPECT_FALSE(VoicePacket::Read(Datagram(datagram))) << testing::PrintToString(Datagram(datagram));
    }
}

TEST(VoicePacket, ARosterListsItsUsersAndAnUnfinishedLastOneIsLeftOut) {
    const std::uint32_t users[] = {1, 0x80000001, 0xFFFFFFFF};
    const Bytes listed = VoicePacket::WriteUsers(users);
    EXPECT_EQ(listed.size(), 12u);
    // The outer parentheses keep the macro from splitting its arguments at the commas within the
    // braces.
    EXPECT_THAT((VoicePacket{Kind::Roster, 5, 0, listed}.ReadUsers()), ElementsAreArray(users));
    Bytes cut = listed;
    // Leaves 11 bytes: two whole users and three bytes of the third.
    cut.pop_back();
    EXPECT_THAT((VoicePacket{Kind::Roster, 5, 0, cut}.ReadUsers()), ElementsAre(1u, 0x80000001u));
    EXPECT_THAT((VoicePacket{Kind::Roster, 5, 0, {}}.ReadUsers()), IsEmpty());
}

}  // namespace
