#include "engine/gpu/Picture.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"

namespace Vessa {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpgSignature = "\xFF\xD8";

/// Files store the top row first.
void CopyFlipped(const std::uint8_t* from, std::uint8_t* to, std::size_t rowSize, std::size_t rows) {
    for (std::size_t row = 0; row < rows; ++row) {
        std::copy_n(from + row * rowSize, rowSize, to + (rows - 1 - row) * rowSize);
    }
}

Bytes TopRowFirst(const Picture& picture) {
    Bytes rows(picture.pixels.size());
    if (!rows.empty()) CopyFlipped(picture.pixels.data(), rows.data(), rows.size() / picture.height, picture.height);
    return rows;
}

void AppendTo(void* file, void* data, int size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    static_cast<Bytes*>(file)->insert(static_cast<Bytes*>(file)->end(), bytes, bytes + size);
}

std::size_t OffsetOf(const Picture& picture, int x, int y) {
    return (static_cast<std::size_t>(y) * picture.width + x) * picture.BytesPerPixel();
}

/// The picture library trusts a JPG's Huffman tables. It writes past its own tables for one that claims more than 256
/// codes, and reads a table that no segment has defined as if one had. So the segments that it would read are checked
/// here first, as it would read them: those before the first scan, and those between the scans of a progressive file.
class JpgTables {
public:
    explicit JpgTables(ByteSpan file) : file_(file) {}

    void Check() {
        for (std::size_t at = 0; at + 1 < file_.size();) {
            const std::uint8_t marker = file_[at + 1];
            if (file_[at] != 0xFF || marker == 0xFF) {
                ++at;
            } else if (marker == kEndOfImage) {
                return;
            } else if (StandsAlone(marker)) {
                at += 2;
            } else {
                const std::size_t length = ByteAt(at + 2) << 8 | ByteAt(at + 3);
                CheckFrame(marker, at + 4);
                CheckRoom(marker, at + 4);
                if (marker == kProgressiveFrame) progressive_ = true;
                if (marker == kDefineTables) Define(at + 4, at + 2 + length);
                if (marker == kStartOfScan) Scan(at + 4);
                at += 2 + std::max<std::size_t>(length, 2);
            }
        }
    }

private:
    static constexpr std::uint8_t kDefineTables = 0xC4, kBaselineFrame = 0xC0, kProgressiveFrame = 0xC2,
                                  kStartOfScan = 0xDA, kEndOfImage = 0xD9, kWidePrecision = 12;
    static constexpr std::size_t kMaxCodes = 256, kLengths = 16, kTableIds = 4;
    enum Class { kDc, kAc };

    /// The library reads frames of 8-bit samples in Huffman coding, one after another or progressive, and no others.
    /// The lossless ones define no tables for the colours, and the arithmetic ones none at all: these are said for what
    /// they are rather than as damaged.
    struct UnreadFrames {
        std::uint8_t first, last;
        std::string_view kind;
    };
    static constexpr UnreadFrames kUnreadFrames[] = {
        {0xC3, 0xC3, "a lossless JPG"},
        {0xC5, 0xC7, "a hierarchical JPG"},
        {0xC9, 0xCA, "a JPG of arithmetic coding"},
        {0xCB, 0xCB, "a lossless JPG of arithmetic coding"},
        {0xCD, 0xCF, "a hierarchical JPG of arithmetic coding"},
        {0xDE, 0xDE, "a hierarchical JPG"},  // The hierarchy's own segment, before its frames.
    };

    void CheckFrame(std::uint8_t marker, std::size_t header) const {
        std::string kind;
        for (const UnreadFrames& frames : kUnreadFrames) {
            if (marker >= frames.first && marker <= frames.last) kind = frames.kind;
        }
        // A JPG has 8 or 12 bits a sample: any other precision is damage, which the library refuses as such.
        if (marker >= kBaselineFrame && marker <= kProgressiveFrame && ByteAt(header) == kWidePrecision) {
            kind = "a 12-bit JPG";
        }
        if (kind.empty()) return;
        throw Error(
            Format("The picture cannot be read: it is {0}; save it as an 8-bit baseline or progressive JPG", kind));
    }

    /// The library makes room for the frame's pixels as its header claims, before it reads a scan. Every 8x8 block of
    /// the picture takes at least one bit of a scan, so a file of fewer bits cannot hold it.
    void CheckRoom(std::uint8_t marker, std::size_t header) const {
        if (marker < kBaselineFrame || marker > kProgressiveFrame) return;
        const std::size_t height = ByteAt(header + 1) << 8 | ByteAt(header + 2);
        const std::size_t width = ByteAt(header + 3) << 8 | ByteAt(header + 4);
        if ((width + 7) / 8 * ((height + 7) / 8) > file_.size() * CHAR_BIT) {
            throw Error(Format("The picture is damaged: it is too short to hold {0} by {1} pixels", width, height));
        }
    }

    /// Stuffing, restarts, the start of the image and a temporary marker.
    static bool StandsAlone(std::uint8_t marker) {
        return marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
    }

    /// As the library reads it: zero past the end.
    std::uint8_t ByteAt(std::size_t at) const { return at < file_.size() ? file_[at] : 0; }

    void Define(std::size_t table, std::size_t end) {
        while (table < end) {
            std::size_t codes = 0;
            for (std::size_t i = 1; i <= kLengths; ++i) codes += ByteAt(table + i);
            if (codes > kMaxCodes) throw Error("The picture is damaged: a Huffman table has too many codes");
            if (const std::uint8_t kind = ByteAt(table); kind >> 4 <= kAc && (kind & 15) < kTableIds) {
                defined_[kind >> 4][kind & 15] = true;
            }
            table += 1 + kLengths + codes;
        }
    }

    void Scan(std::size_t header) {
        const std::size_t components = ByteAt(header), spectrum = header + 1 + 2 * components;
        const bool first = ByteAt(spectrum) == 0, refined = ByteAt(spectrum + 2) >> 4 != 0;
        for (std::size_t i = 0; i < components; ++i) {
            const std::uint8_t tables = ByteAt(header + 2 + 2 * i), dc = tables >> 4, ac = tables & 15;
            const bool missesDc = dc < kTableIds && !defined_[kDc][dc] && (!progressive_ || (first && !refined));
            const bool missesAc = ac < kTableIds && !defined_[kAc][ac] && (!progressive_ || !first);
            if (missesDc || missesAc) throw Error("The picture is damaged: a scan uses a Huffman table it lacks");
        }
    }

    ByteSpan file_;
    bool progressive_ = false;
    bool defined_[2][kTableIds] = {};
};

/// A PNG's pixels of `depth` bits for each channel, as its header says. Only the bits that the data must hold count:
/// the library's own filter bytes and padding are left out.
double PngBits(ByteSpan header) {
    constexpr std::size_t kWidthAt = 0, kHeightAt = 4, kDepthAt = 8, kColorAt = 9;
    constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const auto number = [&](std::size_t at) {
        return double(header[at]) * (1 << 24) + (header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    const std::uint8_t color = header[kColorAt];
    const int channels = color < std::size(kChannels) ? kChannels[color] : 0;
    return number(kWidthAt) * number(kHeightAt) * header[kDepthAt] * channels;
}

/// The picture library makes room for a PNG's image data as its chunks claim, before it reads them: a small file could
/// have it take gigabytes. Every chunk up to the end chunk must lie within the file, as the library would refuse it
/// anyway once it read on; it reads nothing of the end chunk but its type. It would read a CgBI file, whose pixels are
/// stored in another order and multiplied by their alpha, with red and blue swapped. It then makes room for the pixels
/// that the header claims, so the image data must be able to unpack to that many.
void CheckPngChunks(ByteSpan file) {
    constexpr std::size_t kSignatureSize = 8, kHeaderSize = 8, kChecksumSize = 4, kImageHeaderSize = 13;
    constexpr std::string_view kEnd = "IEND", kPhoneLayout = "CgBI", kImageHeader = "IHDR", kImageData = "IDAT";
    // Deflate codes at most 258 bytes in two bits.
    constexpr double kMostUnpacked = 258 * 4;
    double pixelBits = 0, packed = 0;
    for (std::size_t at = kSignatureSize; at + kHeaderSize <= file.size();) {
        const std::string_view type = AsText(file.subspan(at + 4, kEnd.size()));
        if (type == kEnd) break;
        if (type == kPhoneLayout) {
            throw Error(
                "The picture cannot be read: it is a CgBI PNG, reordered for a phone's own reader; "
                "save it again as a plain PNG");
        }
        const std::size_t length = std::size_t{file[at]} << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
        if (length > file.size() - at - kHeaderSize)
            throw Error("The picture is damaged: a chunk reaches past its end");
        if (type == kImageHeader && length >= kImageHeaderSize && at == kSignatureSize) {
            pixelBits = PngBits(file.subspan(at + kHeaderSize, kImageHeaderSize));
        }
        if (type == kImageData) packed += static_cast<double>(length);
        at += kHeaderSize + length + kChecksumSize;
    }
    if (packed * kMostUnpacked * CHAR_BIT < pixelBits) {
        throw Error("The picture is damaged: its image data is too short for its size");
    }
}

void CheckSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Picture::kMaxSize) {
        throw Error(Format("A picture cannot be {0} by {1} pixels", width, height));
    }
}

}  // namespace

Picture Picture::Filled(int width, int height, TextureFormat format, std::uint8_t fill) {
    CheckSize(width, height);
    if (format != TextureFormat::Alpha8 && format != TextureFormat::RGB24 && format != TextureFormat::RGBA32) {
        throw Error(Format("Unknown texture format {0}", format));
    }
    Picture picture{width, height, format};
    picture.pixels.assign(OffsetOf(picture, 0, height), fill);
    return picture;
}

Picture Picture::Decode(ByteSpan file) {
    // The library reads more formats, some of which it would take any bytes for.
    const bool isKnown = AsText(file).starts_with(kPngSignature) || AsText(file).starts_with(kJpgSignature);
    const int size = static_cast<int>(std::min<std::size_t>(file.size(), INT_MAX));
    int width = 0, height = 0, channels = 0;
    if (AsText(file).starts_with(kJpgSignature)) JpgTables(file).Check();
    if (AsText(file).starts_with(kPngSignature)) CheckPngChunks(file);
    if (!isKnown || !stbi_info_from_memory(file.data(), size, &width, &height, &channels)) {
        throw Error("Not a PNG or JPG picture");
    }
    CheckSize(width, height);

    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(file.data(), size, &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
    if (!rows) throw Error("The picture is damaged");
    Picture picture = Filled(width, height, TextureFormat::RGBA32, 0);
    CopyFlipped(rows.get(), picture.pixels.data(), OffsetOf(picture, 0, 1), height);
    return picture;
}

Bytes Picture::EncodePng() const {
    Bytes file;
    if (pixels.empty() ||
        !stbi_write_png_to_func(AppendTo, &file, width, height, BytesPerPixel(), TopRowFirst(*this).data(), 0)) {
        throw Error("The picture cannot be encoded");
    }
    return file;
}

Bytes Picture::EncodeJpg(int quality) const {
    Bytes file;
    if (!stbi_write_jpg_to_func(AppendTo, &file, width, height, BytesPerPixel(), TopRowFirst(*this).data(),
                                std::clamp(quality, 1, 100))) {
        throw Error("The picture cannot be encoded");
    }
    return file;
}

Color32 Picture::Pixel(int x, int y) const {
    if (pixels.empty()) return {0, 0, 0, 0};
    const std::uint8_t* pixel = &pixels[OffsetOf(*this, std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))];
    if (format == TextureFormat::Alpha8) return {255, 255, 255, pixel[0]};
    return {pixel[0], pixel[1], pixel[2], format == TextureFormat::RGBA32 ? pixel[3] : std::uint8_t{255}};
}

void Picture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::uint8_t channels[] = {color.r, color.g, color.b, color.a};
    std::copy_n(format == TextureFormat::Alpha8 ? &color.a : channels, BytesPerPixel(), &pixels[OffsetOf(*this, x, y)]);
}

}  // namespace Vessa
