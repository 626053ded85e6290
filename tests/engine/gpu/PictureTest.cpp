#include "engine/data/Md5.h"
#include "engine/gpu/Picture.h"
#include "engine/platform/Files.h"
#include "support/TestSupport.h"

namespace {

using namespace std::string_literals;

/// The size and a sum of the pixels of one of the pictures that pictures/make-pictures.py wrote, or the error that it
/// is refused with.
std::string Outcome(const std::string& name) {
    try {
        const Picture picture = Picture::Decode(Files::Read(VINTORA_PICTURES "/" + name));
        return Format("{0} by {1}, {2}", picture.width, picture.height, Md5::Of(picture.pixels));
    } catch (const std::exception& error) {
        return error.what();
    }
}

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

/// The file with the two big-endian numbers at `at` replaced by `width` and `height`, of `size` bytes each.
std::string WithSize(std::string file, std::size_t at, std::size_t size, std::uint32_t width, std::uint32_t height) {
    for (std::size_t i = 0; i < size; ++i) {
        file[at + i] = static_cast<char>(width >> 8 * (size - 1 - i));
        file[at + size + i] = static_cast<char>(height >> 8 * (size - 1 - i));
    }
    return file;
}

/// The JPG with its frame claiming `width` by `height`.
std::string JpgClaiming(std::string file, std::uint16_t width, std::uint16_t height) {
    constexpr std::size_t kHeightAt = 5;
    const std::size_t frame = std::min(file.find("\xFF\xC0"), file.find("\xFF\xC2"));
    std::swap(width, height);  // The frame says the height first.
    return WithSize(std::move(file), frame + kHeightAt, 2, width, height);
}

TEST(Picture, APictureThatClaimsMorePixelsThanItsFileCanHoldIsRefusedBeforeRoomIsMadeForThem) {
    const Bytes png = Picture::Filled(16, 8, TextureFormat::RGBA32, 255).EncodePng();
    constexpr std::size_t kPngWidthAt = 16;
    constexpr int kClaimed = Picture::kMaxSize;
    // Each would have the library make room for half a gigabyte or more, for a file of under a kilobyte.
    const std::string kClaims[] = {
        JpgClaiming(Jpg(), kClaimed, kClaimed),
        JpgClaiming(Files::ReadText(VINTORA_PICTURES "/progressive.jpg"), kClaimed, kClaimed),
        WithSize({png.begin(), png.end()}, kPngWidthAt, 4, kClaimed, kClaimed),
    };
    const long before = PeakAddressSpace();
    for (const std::string& file : kClaims) {
        EXPECT_THAT(ErrorOf([&] { Picture::Decode(AsBytes(file)); }), HasSubstr("is too short")) << file.size();
    }
    constexpr long kMostGrowth = 64;
    EXPECT_LT(PeakAddressSpace() - before, kMostGrowth);

    // A flat picture packs as tightly as any: a large one still holds its pixels.
    const Picture flat = Picture::Filled(2048, 2048, TextureFormat::RGBA32, 255);
    for (const Bytes& file : {flat.EncodePng(), flat.EncodeJpg()}) EXPECT_EQ(Picture::Decode(file).width, 2048);
}

TEST(Picture, EveryLayoutOfAValidPngOrJpgDecodesToThePixelsOfItsPlainFile) {
    const Picture plain = Picture::Decode(Files::Read(VINTORA_PICTURES "/plain.png"));
    // As the script drew them, on the top row: an opaque red and a half clear purple.
    EXPECT_EQ(plain.Pixel(0, plain.height - 1), (Color32{200, 30, 40, 255}));
    EXPECT_EQ(plain.Pixel(24, plain.height - 1), (Color32{90, 20, 120, 128}));
    const std::string png = Outcome("plain.png"), jpg = Outcome("plain.jpg");
    ASSERT_THAT(jpg, testing::StartsWith("48 by 32, "));
    for (const char* name : {"split-idat.png", "empty-idat.png", "sixteen-bit.png", "palette-trns.png", "animated.png",
                             "iend-length.png", "after-end.png"}) {
        EXPECT_EQ(Outcome(name), png) << name;
    }
    for (const char* name : {"progressive.jpg", "restarts.jpg", "tables-between-scans.jpg", "fill-bytes.jpg",
                             "exif-thumbnail.jpg", "after-end.jpg"}) {
        EXPECT_EQ(Outcome(name), jpg) << name;
    }
}

/// The JPG with its frame's marker, and its samples' precision, changed.
std::string WithFrame(char marker, char precision = 8) {
    std::string file = Jpg();
    const std::size_t frame = file.find("\xFF\xC0");
    file[frame + 1] = marker;
    file[frame + 4] = precision;
    return file;
}

TEST(Picture, AKindOfPictureThatIsNotReadIsRefusedWithWhatItIsAndHowToSaveIt) {
    // As a lossless file has it: tables for the differences, which a scan of another kind would lack.
    std::string lossless = WithFrame('\xC3');
    lossless[lossless.find("\xFF\xDA") + 6] = '\x23';
    // The hierarchy's segment is laid out as a frame is: a copy of the frame's, with its own marker.
    const std::string plain = Jpg();
    const std::size_t frame = plain.find("\xFF\xC0");
    const std::string hierarchy = "\xFF\xDE"s + plain.substr(frame + 2, std::uint8_t(plain[frame + 3]));
    const struct {
        std::string file;
        std::string kind;
    } kJpgs[] = {{lossless, "a lossless JPG"},
                 {WithSegment(hierarchy), "a hierarchical JPG"},
                 {WithFrame('\xC5'), "a hierarchical JPG"},
                 {WithFrame('\xC1', 12), "a 12-bit JPG"},
                 {Files::ReadText(VINTORA_PICTURES "/unsupported-arithmetic.jpg"), "a JPG of arithmetic coding"}};
    for (const auto& each : kJpgs) {
        EXPECT_EQ(
            ErrorOf([&] { Picture::Decode(AsBytes(each.file)); }),
            "The picture cannot be read: it is " + each.kind + "; save it as an 8-bit baseline or progressive JPG");
    }
    // Rather than with its red and blue swapped.
    EXPECT_EQ(Outcome("unsupported-cgbi.png"),
              "The picture cannot be read: it is a CgBI PNG, reordered for a phone's own reader; save it again as a "
              "plain PNG");
    // A precision that no JPG has, or none at all, is damage rather than a kind.
    const std::string cut = plain.substr(0, frame + 4);
    for (const std::string& damaged : {WithFrame('\xC0', 0), WithFrame('\xC2', 9), cut}) {
        EXPECT_THAT(ErrorOf([&] { Picture::Decode(AsBytes(damaged)); }), Not(HasSubstr("-bit JPG")));
    }
    // An 8-bit frame of the extended kind is read.
    EXPECT_EQ(Picture::Decode(AsBytes(WithFrame('\xC1'))).pixels, Picture::Decode(AsBytes(Jpg())).pixels);
}

}  // namespace
