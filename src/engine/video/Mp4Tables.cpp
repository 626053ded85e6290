#include "engine/video/Mp4Tables.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include <zlib.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/ScopeExit.h"

namespace Vessa {
namespace {

constexpr std::size_t kHeaderSize = 8, kLargeHeaderSize = 16, kVersionSize = 4, kCountSize = 4;
/// Deflate packs at most about 1032 bytes into one.
constexpr std::uint64_t kMostInflated = 1032;
/// Deeper than the library reads boxes, and shallow enough for the stack.
constexpr int kMostDepth = 32;

std::string_view TypeOf(ByteSpan header) {
    return AsText(header.subspan(4, 4));
}

std::uint64_t BigEndian(ByteSpan bytes, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | bytes[i];
    return value;
}

/// A box's content, given the bytes from its header on. Like the library, it ends at its parent's end at the latest.
struct Box {
    std::string_view type;
    ByteSpan content;
    std::size_t size;
};

std::optional<Box> BoxAt(ByteSpan rest) {
    if (rest.size() < kHeaderSize) return std::nullopt;
    std::uint64_t size = BigEndian(rest, 4), header = kHeaderSize;
    if (size == 1 && rest.size() >= kLargeHeaderSize) {
        size = BigEndian(rest.subspan(kHeaderSize), 8);
        header = kLargeHeaderSize;
    }
    if (size == 0) size = rest.size();  // To the end.
    if (size < header) return std::nullopt;
    size = std::min<std::uint64_t>(size, rest.size());
    return Box{TypeOf(rest), rest.subspan(header, size - header), size};
}

/// Where a table's count lies and what each entry takes, after the version and flags.
struct Layout {
    std::size_t beforeCount = 0, afterCount = 0, entrySize = 0;
};

/// The tables that the library sizes by their counts alone; it checks the others against their boxes, or grows them as
/// it reads.
std::optional<Layout> LayoutOf(std::string_view type, std::uint8_t version, std::uint32_t flags) {
    if (type == "stco" || type == "stss" || type == "stps") return Layout{0, 0, 4};
    if (type == "co64" || type == "ctts") return Layout{0, 0, 8};
    if (type == "sbgp") return Layout{version == 1 ? 8u : 4u, 0, 8};
    if (type == "trun") {
        // A data offset and the first sample's flags come before the entries, whose fields the flags name.
        constexpr std::uint32_t kDataOffset = 0x1, kFirstFlags = 0x4, kEntryFields = 0xF00;
        const std::size_t fieldsBefore = ((flags & kDataOffset) != 0) + ((flags & kFirstFlags) != 0);
        return Layout{0, 4 * fieldsBefore, 4 * static_cast<std::size_t>(std::popcount(flags & kEntryFields))};
    }
    return std::nullopt;
}

class Mp4Walk {
public:
    explicit Mp4Walk(std::uint64_t fileSize) : fileSize_(fileSize) {}

    /// A run of boxes, which stops where the next would be too short.
    void Boxes(ByteSpan boxes) {
        if (depth_ == kMostDepth) return;
        ++depth_;
        const ScopeExit up([&] { --depth_; });
        while (const std::optional<Box> box = BoxAt(boxes)) {
            Inside(*box);
            boxes = boxes.subspan(box->size);
        }
    }

    /// Whether a box at the top of the file holds anything that `Boxes` looks at.
    static bool IsWalked(std::string_view type) { return IsContainer(type) || IsTable(type); }

private:
    static bool IsContainer(std::string_view type) {
        constexpr std::string_view kContainers[] = {"moov", "trak", "mdia", "minf", "stbl", "edts",
                                                    "dinf", "mvex", "moof", "traf", "mfra", "udta",
                                                    "tref", "cmov", "wave", "sinf", "schi", "meta"};
        return std::ranges::find(kContainers, type) != std::end(kContainers);
    }

    static bool IsTable(std::string_view type) { return LayoutOf(type, 0, 0).has_value(); }

    void Inside(const Box& box) {
        if (box.type == "trak") handler_.clear();
        if (box.type == "hdlr" && box.content.size() >= 12) handler_ = AsText(box.content.subspan(8, 4));
        if (box.type == "stsd") SampleEntries(box.content);
        if (box.type == "cmvd") Compressed(box.content);
        if (box.type == "meta" && box.content.size() >= kVersionSize && BigEndian(box.content, kVersionSize) == 0) {
            return Boxes(box.content.subspan(kVersionSize));  // As a full box, which some writers leave out.
        }
        if (IsContainer(box.type)) return Boxes(box.content);
        if (IsTable(box.type)) Table(box);
    }

    void Table(const Box& box) {
        const ByteSpan content = box.content;
        const auto version = content.empty() ? std::uint8_t{0} : content[0];
        const auto flags = static_cast<std::uint32_t>(content.size() >= kVersionSize ? BigEndian(content, 4) : 0);
        const Layout layout = *LayoutOf(box.type, version, flags & 0xFFFFFF);
        const std::size_t fixed = kVersionSize + layout.beforeCount + kCountSize + layout.afterCount;
        if (content.size() < fixed) Refuse(box.type);
        const std::uint64_t count = BigEndian(content.subspan(kVersionSize + layout.beforeCount), kCountSize);
        // Entries without fields still stand for samples, each of which takes some of the file.
        const std::uint64_t room = layout.entrySize == 0 ? fileSize_ : (content.size() - fixed) / layout.entrySize;
        if (count > room) Refuse(box.type);
    }

    /// A video or sound entry has boxes of its own after fields of a size that its kind sets.
    void SampleEntries(ByteSpan content) {
        constexpr std::size_t kEntryCount = 8, kEntryHeader = 16, kVideoFields = 70, kSoundFields = 20;
        constexpr std::size_t kMoreSoundFields[] = {0, 16, 36};
        if (content.size() < kEntryCount) return;
        for (ByteSpan entries = content.subspan(kEntryCount); const std::optional<Box> entry = BoxAt(entries);) {
            const ByteSpan fields = entries.subspan(0, entry->size);
            std::size_t start = 0;
            if (handler_ == "vide") start = kEntryHeader + kVideoFields;
            if (handler_ == "soun" && fields.size() >= kEntryHeader + 2) {
                const std::uint64_t soundVersion = BigEndian(fields.subspan(kEntryHeader), 2);
                if (soundVersion < std::size(kMoreSoundFields)) {
                    start = kEntryHeader + kSoundFields + kMoreSoundFields[soundVersion];
                }
            }
            if (start != 0 && start < fields.size()) Boxes(fields.subspan(start));
            entries = entries.subspan(entry->size);
        }
    }

    /// A movie header packed with deflate states its unpacked size, which the library makes room for. One packed in
    /// another could claim the square of what the file holds.
    void Compressed(ByteSpan content) {
        if (content.size() < kCountSize) return;
        const std::uint64_t size = BigEndian(content, kCountSize);
        const ByteSpan packed = content.subspan(kCountSize);
        if (size > kMostInflated * packed.size() || unpacking_) {
            throw Error("It is damaged: its compressed header claims more than it holds");
        }
        Bytes unpacked(size);
        uLongf unpackedSize = static_cast<uLongf>(size);
        if (uncompress(unpacked.data(), &unpackedSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) {
            return;  // The library refuses it too.
        }
        unpacking_ = true;
        const ScopeExit done([&] { unpacking_ = false; });
        Boxes(ByteSpan(unpacked).first(unpackedSize));
    }

    [[noreturn]] static void Refuse(std::string_view type) {
        throw Error(Format("It is damaged: its {0} table claims more entries than it holds", type));
    }

    std::uint64_t fileSize_;
    std::string handler_;
    int depth_ = 0;
    bool unpacking_ = false;
};

/// Reads as much of `size` as the stream holds.
Bytes ReadUpTo(Stream& stream, std::uint64_t size) {
    Bytes bytes(size);
    bytes.resize(stream.Read(bytes));
    return bytes;
}

}  // namespace

void CheckMp4Tables(Stream& stream) {
    const std::int64_t start = stream.Position();
    const ScopeExit restore([&] { stream.SetPosition(start); });
    const auto fileSize = static_cast<std::uint64_t>(stream.Length());
    Mp4Walk walk(fileSize);
    // Only the boxes that hold tables are read whole; the pictures and sounds are passed over.
    for (std::uint64_t at = 0; at + kHeaderSize <= fileSize;) {
        stream.SetPosition(static_cast<std::int64_t>(at));
        const Bytes header = ReadUpTo(stream, kLargeHeaderSize);
        const std::optional<Box> box = BoxAt(header);
        if (!box) return;
        std::uint64_t size = BigEndian(header, 4);
        if (size == 1) size = header.size() == kLargeHeaderSize ? BigEndian(ByteSpan(header).subspan(8), 8) : 0;
        if (size == 0 || size > fileSize - at) size = fileSize - at;
        if (Mp4Walk::IsWalked(box->type)) {
            stream.SetPosition(static_cast<std::int64_t>(at));
            walk.Boxes(ReadUpTo(stream, size));
        }
        at += size;
    }
}

}  // namespace Vessa
