#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextStyle.h"

namespace Vessa {

struct StyledCharacter {
    char32_t code = 0;
    Color32 color;
    float size = 0;
    FontStyle style = FontStyle::Normal;
};

/// The characters of `text`, each styled as `base`.
std::vector<StyledCharacter> ReadPlainText(std::string_view text, const StyledCharacter& base);

/// The same, but <b>, <i>, <color=...> and <size=...> change the style up to their closing tags. A colour keeps the
/// base's transparency, so that a text fades as a whole. Anything else in angle brackets is ordinary text.
std::vector<StyledCharacter> ReadRichText(std::string_view text, const StyledCharacter& base);

}  // namespace Vessa
