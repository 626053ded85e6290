#include "engine/assets/AssetFile.h"

#include <algorithm>

#include "engine/base/Text.h"

namespace Vessa {
namespace {

std::string_view FileNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

const Bytes* AssetFile::FindCompanion(std::string_view name) const {
    const auto found = std::ranges::find(companions, name, &Companion::name);
    return found == companions.end() ? nullptr : &found->content;
}

std::string_view AssetNameOf(std::string_view path) {
    const std::string_view file = FileNameOf(path);
    return file.substr(0, file.rfind('.'));
}

std::string AssetExtensionOf(std::string_view path) {
    return ToLower(FileNameOf(path).substr(AssetNameOf(path).size()));
}

AssetAddress AssetAddress::Parse(std::string_view address) {
    // Only a "#" behind the extension starts a part: names of files and folders may hold one too.
    const std::size_t mark = address.find('#', address.find('.'));
    if (mark == std::string_view::npos) return {address, {}};
    return {address.substr(0, mark), address.substr(mark + 1)};
}

}  // namespace Vessa
