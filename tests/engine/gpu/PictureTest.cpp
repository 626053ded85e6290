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

TEST(Picture, AJpgWhoseHuffmanTableClaimsTooManyCodesIsRefusedBeforeTheLibraryReadsIt) {
    // The library would write the codes past the end of its table, before it even reads the picture's size.
    std::string raised = Jpg();
    raised[raised.find("\xFF\xC4") + 5] = '\xFF';
    const std::pair<const char*, std::string> kCases[] = {
        {"alone", "\xFF\xD8"s + kTooManyCodes}, {"before the others", WithSegment(kTooManyCodes)}, {"raised", raised}};
    for (const auto& [name, file] : kCases) {
        EXPECT_THAT(ErrorOf([&] { Picture::Decode(AsBytes(file)); }), HasSubstr("Huffman")) << name;
    }
}

TEST(Picture, TheBytesOfAJpgsOtherSegmentsAreNoTablesEvenWhereTheyLookLikeOne) {
    // An application's segment, such as a photo's details, may hold any bytes.
    const std::string details = "\xFF\xE1\x00\x09"s + kTooManyCodes;
    EXPECT_EQ(Picture::Decode(AsBytes(WithSegment(details))).pixels, Picture::Decode(AsBytes(Jpg())).pixels);
}

}  // namespace
