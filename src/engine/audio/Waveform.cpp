#include "engine/audio/Waveform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include <sndfile.h>

#include "engine/base/Error.h"

namespace Vessa {
namespace {

constexpr std::size_t kMaxSamples = std::size_t{1} << 27;
constexpr int kMaxSampleRate = 384000;
/// A read takes this many samples, however many channels a frame has.
constexpr sf_count_t kSamplesPerRead = 8192;

struct MemoryFile {
    ByteSpan bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int from, void* self) {
        const sf_count_t origin = from == SEEK_SET ? 0 : from == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).position = std::clamp<sf_count_t>(origin + offset, 0, Length(self));
    }

    static sf_count_t Read(void* target, sf_count_t wanted, void* self) {
        MemoryFile& file = Of(self);
        const sf_count_t count = std::clamp<sf_count_t>(wanted, 0, Length(self) - file.position);
        std::copy_n(file.bytes.begin() + file.position, count, static_cast<std::uint8_t*>(target));
        file.position += count;
        return count;
    }
};

using Decoder = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

Decoder OpenDecoder(MemoryFile& file, SF_INFO& info) {
    // The library keeps the reason for a failed open in a global.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    SF_VIRTUAL_IO access{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
    Decoder decoder(sf_open_virtual(&access, SFM_READ, &info, &file), &sf_close);
    if (!decoder) throw Error(std::string("Not a sound file: ") + sf_strerror(nullptr));
    return decoder;
}

/// The library's MP3 reader makes room for a tag as its header claims before it reads it, so a small file could have it
/// reserve 256 MB. A tag that claims more than the rest of the file is cut short, and the reader stops at it anyway:
/// the file is read up to it instead. The library itself passes over a tag at the very start.
ByteSpan BeforeOverlongTag(ByteSpan file) {
    constexpr std::string_view kTag = "ID3";
    constexpr std::size_t kVersionAt = 3, kSizeAt = 6, kHeaderSize = 10, kBitsPerSizeByte = 7;
    constexpr std::uint8_t kFirstVersion = 2, kLastVersion = 4, kSizeBit = 0x80;
    const std::string_view text = AsText(file);
    for (std::size_t at = text.find(kTag, 1); at != std::string_view::npos && at + kHeaderSize <= file.size();
         at = text.find(kTag, at + 1)) {
        const std::uint8_t version = file[at + kVersionAt];
        std::size_t size = 0;
        bool isSize = true;
        for (std::size_t i = kSizeAt; i < kHeaderSize; ++i) {
            isSize = isSize && (file[at + i] & kSizeBit) == 0;
            size = size << kBitsPerSizeByte | file[at + i];
        }
        if (isSize && version >= kFirstVersion && version <= kLastVersion && size > file.size() - at - kHeaderSize) {
            return file.first(at);
        }
    }
    return file;
}

// Lossy formats overshoot on loud passages, which the library's own conversion would wrap round.
std::int16_t ToSample(float value) {
    return std::isnan(value) ? 0 : static_cast<std::int16_t>(std::clamp(value * 32768, -32768.0f, 32767.0f));
}

}  // namespace

Waveform Waveform::Decode(ByteSpan file) {
    MemoryFile memory{file};
    SF_INFO info{};
    Decoder decoder = OpenDecoder(memory, info);
    if (const ByteSpan read = BeforeOverlongTag(file);
        (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG && read.size() < file.size()) {
        decoder.reset();
        memory = {read};
        info = {};
        decoder = OpenDecoder(memory, info);
    }
    if (info.channels < 1 || info.samplerate < 1 || info.samplerate > kMaxSampleRate) {
        throw Error("The sound has an impossible format");
    }

    Waveform sound{info.samplerate, std::min(info.channels, 2)};
    // Neither the length in the header nor its channels size a reservation.
    const sf_count_t framesPerRead = std::max<sf_count_t>(1, kSamplesPerRead / info.channels);
    std::vector<float> block(framesPerRead * info.channels);
    for (sf_count_t frames; (frames = sf_readf_float(decoder.get(), block.data(), framesPerRead)) > 0;) {
        if (sound.samples.size() + frames * sound.channels > kMaxSamples) throw Error("The sound is too long");
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < sound.channels; ++channel) {
                sound.samples.push_back(ToSample(block[frame * info.channels + channel]));
            }
        }
    }
    if (sound.samples.empty()) throw Error("The sound is empty");
    sound.samples.shrink_to_fit();
    return sound;
}

}  // namespace Vessa
