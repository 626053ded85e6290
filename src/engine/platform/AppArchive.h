#pragma once

#include <cstdint>
#include <string>

/// The zip file that an installed app is. What it stores uncompressed can be read in place.
namespace Vessa::AppArchive {

struct Extent {
    std::int64_t offset;
    std::int64_t size;
};

/// Points `Application`'s data and streaming-assets paths at the zip.
void Use(const std::string& archive);
/// False when a folder stands for the app.
bool IsInUse();

/// Where an entry's bytes lie in the zip. Raises an `Error` when the zip cannot be read, or the entry is missing,
/// compressed or encrypted.
Extent Locate(const std::string& archive, const std::string& entry);

}  // namespace Vessa::AppArchive
