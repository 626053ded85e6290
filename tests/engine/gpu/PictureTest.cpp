#include "engine/gpu/Picture.h"
#include "support/TestSupport.h"

namespace {

using namespace std::string_literals;

constexpr std::size_t kSignatureSize = 2;
/// A segment that defines a Huffman table of 0x34 codes of one bit, 0xD9 of two, and none longer: more than 256.
const std::string kTooManyCodes = "\xFF\xC4\x00\x22\x01\x34\xD9"s;

std::string Jpg() {
    Picture picture = Picture::Filled(16, 8, TextureFormat::RGBA32, 255);
    picture.SetPixel(3, 2, {200, 10, 10, 255});
    const Bytes file = picture.EncodeJpg();
    return {file.begin(), file.end()};
}

/// The JPG with `segment` after its signature.
std::string WithSegment(std::string_view segment) {
    std::string file = Jpg();
    return file.insert(kSignatureSize, segment);
}

TEST(Picture, AJpgsHuffmanTablesAreCheckedBeforeTheLibraryTrustsThem) {
    // The library would write the codes of too large a table past its end, before it even reads the picture's size,
    // and read a table that was never defined as if it had been.
    std::string raised = Jpg(), undefined = Jpg();
    raised[raised.find("\xFF\xC4") + 5] = '\xFF';
    undefined[undefined.find("\xFF\xDA") + 6] = '\x23';
    const struct {
        std::string file;
        const char* error;
    } kCases[] = {{"\xFF\xD8"s + kTooManyCodes, "too many codes"},
                  {WithSegment(kTooManyCodes), "too many codes"},
                  {raised, "too many codes"},
                  {undefined, "a Huffman table it lacks"}};
    for (const auto& each : kCases) {
        EXPECT_THAT(ErrorOf([&] { Picture::Decode(AsBytes(each.file)); }), HasSubstr(each.error));
    }
}

TEST(Picture, TheBytesOfAJpgsOtherSegmentsAreNoTablesEvenWhereTheyLookLikeOne) {
    // An application's segment, such as a photo's details, may hold any bytes.
    const std::string details = "\xFF\xE1\x00\x09"s + kTooManyCodes;
    EXPECT_EQ(Picture::Decode(AsBytes(WithSegment(details))).pixels, Picture::Decode(AsBytes(Jpg())).pixels);
}

TEST(Picture, APngChunkThatClaimsMoreThanTheFileHoldsIsRefusedBeforeRoomIsMadeForIt) {
    const Bytes plain = Picture::Filled(16, 8, TextureFormat::RGBA32, 255).EncodePng();
    std::string file(plain.begin(), plain.end());
    // The library would first make room for a gigabyte of image data.
    file.replace(file.find("IDAT") - 4, 4, "\x40\x00\x00\x00"s);
    EXPECT_THAT(ErrorOf([&] { Picture::Decode(AsBytes(file)); }), HasSubstr("a chunk reaches past its end"));
    EXPECT_EQ(Picture::Decode(plain).width, 16);
    for (const std::size_t cut : {5, 12, 40}) {
        EXPECT_THAT(ErrorOf([&] { Picture::Decode(ByteSpan(plain).first(cut)); }), HasSubstr("picture")) << cut;
    }
}

}  // namespace
