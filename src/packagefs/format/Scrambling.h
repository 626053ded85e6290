#pragma once

#include <array>

#include "engine/Vocabulary.h"

// Packages are scrambled, not encrypted: XOR with keys that anyone who has the file and the app can derive.
namespace Tessel {

using Key = std::array<std::uint8_t, 16>;
using MutableBytes = std::span<std::uint8_t>;

// Settings of the build (cmake/PackageKeys.cmake).
extern const std::int64_t kCreateTime;
extern const int kRecordAddend;
extern const int kHeaderAddend;
extern const std::uint8_t kBundleKey;

/// Scrambles or unscrambles in place. `position` is where `bytes` lie in their record or stored file; the byte at
/// position `j` meets `key[(addend + 2 * j) % 16]`.
void Encode(MutableBytes bytes, const Key& key, std::int64_t position = 0, int addend = 0);

/// Scrambles a package's super block, or the header and entries of the boot index.
Key FlagKey(const std::array<std::uint8_t, 16>& flag);
/// Scrambles a package's names and file contents.
Key DataKey(std::int64_t createTime);
/// Takes off `under` and the bundle key in one pass. By default it is the bundle key alone, as bundles are served.
Key BundleKey(const Key& under = {});

/// For flags, and the filler behind names. Main thread only.
void FillRandomly(MutableBytes bytes);

}  // namespace Tessel
