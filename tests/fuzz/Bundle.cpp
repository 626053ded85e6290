// A bundle as a content server serves it or a package holds it, unscrambled: the target scrambles it as the content
// tool publishes it and opens it as the hot update opens a download, then reads its table and every entry's bytes.
// The table's checksum is made right first, so that the fuzzer's changes reach the rows behind it.

#include <cstring>

#include "FuzzTarget.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/Text.h"
#include "packagefs/FileSystem.h"
#include "packagefs/streams/BundleStream.h"

using namespace Tessel;

namespace {

// Where the bundle's header keeps the size and the checksum of the table that follows it.
constexpr std::size_t kTableSizeAt = 12, kChecksumAt = 16, kTableAt = 20;

void MendTableChecksum(Bytes& bundle) {
    if (bundle.size() < kTableAt) return;
    const auto tableSize = ReadLittleEndian<std::uint32_t>(ByteSpan(bundle).subspan(kTableSizeAt));
    if (tableSize > bundle.size() - kTableAt) return;
    // The name hash is the same CRC-32.
    const auto checksum = static_cast<std::uint32_t>(NameHash(AsText(ByteSpan(bundle).subspan(kTableAt, tableSize))));
    std::memcpy(bundle.data() + kChecksumAt, &checksum, sizeof checksum);
}

StreamPtr Served(const Bytes& scrambled) {
    auto window = std::make_shared<BundleEncodeStream>(std::make_shared<MemoryStream>(scrambled));
    window->SetCode(BundleKey());
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, data + size);
    MendTableChecksum(bytes);
    BundleFileStream::Decode(bytes);
    Fuzz::Guarded([&] {
        const Ref<AssetBundle> bundle = FileSystem::LoadBundleFromBytes(std::make_shared<MemoryStream>(bytes));
        if (!bundle) return;
        for (const std::string& path : bundle->AssetPaths()) bundle->Contains(path);
        bundle->Unload(false);

        // What a load reads of each asset before it is imported.
        const BundleReader reader(Served(bytes));
        for (std::size_t asset = 0; asset < reader.AssetCount(); ++asset) {
            reader.Find(reader.PathOf(asset));
            Fuzz::Guarded([&] { std::move(reader.Read(asset)).Check(); });
        }
    });
    Fuzz::EndFrame();
    return 0;
}
