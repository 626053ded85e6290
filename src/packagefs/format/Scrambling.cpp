#include "packagefs/format/Scrambling.h"

#include <charconv>
#include <cstring>
#include <random>

#include "engine/data/Md5.h"

namespace Tessel {
namespace {

constexpr int kFlagMultiplier = VINTORA_FLAG_MULTIPLIER;
constexpr std::size_t kSignatureSize = 3;

Key DigestOf(ByteSpan material) {
    const std::string digits = Md5::Of(material);
    Key key;
    for (std::size_t i = 0; i < key.size(); ++i) std::from_chars(&digits[2 * i], &digits[2 * i + 2], key[i], 16);
    return key;
}

}  // namespace

const std::int64_t kCreateTime = VINTORA_CREATE_TIME;
const int kRecordAddend = VINTORA_RECORD_ADDEND;
const int kHeaderAddend = VINTORA_HEADER_ADDEND;
const std::uint8_t kBundleKey = VINTORA_BUNDLE_KEY;

void Encode(MutableBytes bytes, const Key& key, std::int64_t position, int addend) {
    // The key bytes repeat every 8 positions, so one mask serves for whole vector registers.
    using Lane = std::uint8_t __attribute__((vector_size(16)));
    Lane mask;
    const auto first = static_cast<std::size_t>(addend + 2 * position);
    for (std::size_t j = 0; j < sizeof(Lane); ++j) mask[j] = key[(first + 2 * j) % key.size()];

    std::uint8_t* const data = bytes.data();
    const std::size_t whole = bytes.size() - bytes.size() % sizeof(Lane);
#pragma GCC unroll 4
    for (std::size_t j = 0; j < whole; j += sizeof(Lane)) {
        Lane lane;
        std::memcpy(&lane, data + j, sizeof(Lane));
        lane ^= mask;
        std::memcpy(data + j, &lane, sizeof(Lane));
    }
    for (std::size_t j = whole; j < bytes.size(); ++j) data[j] ^= mask[j - whole];
}

Key FlagKey(const std::array<std::uint8_t, 16>& flag) {
    std::array<std::uint8_t, 16> mixed = flag;
    for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] ^= static_cast<std::uint8_t>(i * kFlagMultiplier);
    return DigestOf(ByteSpan(mixed).subspan(kSignatureSize));
}

Key DataKey(std::int64_t createTime) {
    std::array<std::int64_t, 11> words = {createTime};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t round = (i - 1) / 2;
        words[i] = createTime * (createTime >> (round + i * sizeof(createTime)) % 64);
    }
    return DigestOf({reinterpret_cast<const std::uint8_t*>(words.data()), sizeof(words)});
}

Key BundleKey(const Key& under) {
    Key key = under;
    for (std::uint8_t& byte : key) byte ^= kBundleKey;
    return key;
}

void FillRandomly(MutableBytes bytes) {
    static std::mt19937_64 generator{std::random_device()()};
    for (std::size_t i = 0; i < bytes.size(); i += sizeof(std::uint64_t)) {
        const std::uint64_t word = generator();
        std::memcpy(&bytes[i], &word, std::min(sizeof(word), bytes.size() - i));
    }
}

}  // namespace Tessel
