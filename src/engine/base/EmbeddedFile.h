#pragma once

#include <span>
#include <string_view>

namespace Vessa {

/// A file built into the program by `vintora_embed` (cmake/Embed.cmake).
struct EmbeddedFile {
    std::string_view name;
    std::string_view content;
};

}  // namespace Vessa
