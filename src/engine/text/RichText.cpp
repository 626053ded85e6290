/*
 * Turns text into one styled record per character. `ReadRichText` walks the code points and offers
 * whatever stands in angle brackets to `OpenTags`, which keeps the open styles. Accepted tags
 * vanish and alter what follows, and rejected ones come out as plain characters.
 */
#include "engine/text/RichText.h"

#include "engine/base/Text.h"

namespace Vessa {
namespace {

constexpr std::size_t kLongestTag = 32;

/// The tags that are open at some point of a text.
class OpenTags {
public:
    explicit OpenTags(const StyledCharacter& base) : base_(base) {}

    /// Takes what stands between the angle brackets. False when that is no tag.
    bool Apply(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        const std::size_t equals = tag.find('=');
        if (equals != std::string_view::npos) return Open(tag.substr(0, equals), Unquoted(tag.substr(equals + 1)));
        // Counted rather than flagged, so that in <b><b>x</b>y</b> the y is still bold.
        if (tag == "b") ++bold_;
        if (tag == "i") ++italic_;
        return tag == "b" || tag == "i";
    }

    StyledCharacter Styled(char32_t code) const {
        // Tags only add bits to the base style, so a bold base stays bold throughout.
        const int style = static_cast<int>(base_.style) | (bold_ > 0 ? 1 : 0) | (italic_ > 0 ? 2 : 0);
        return {code, colors_.empty() ? base_.color : colors_.back(), sizes_.empty() ? base_.size : sizes_.back(),
                static_cast<FontStyle>(style)};
    }

private:
    static std::string_view Unquoted(std::string_view value) {
        // The length test keeps a lone quotation mark from counting as both ends.
        const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        return quoted ? value.substr(1, value.size() - 2) : value;
    }

    bool Open(std::string_view name, std::string_view value) {
        if (const auto color = Color::TryParse(value); color && name == "color") {
            // The tag's alpha is multiplied by the base's, not by that of an enclosing tag: 0.5 on
            // a base of 0.5 gives 0.25.
            colors_.push_back(Color32::From(color->WithAlpha(color->a * base_.color.ToColor().a)));
            return true;
        }
        if (const auto size = ParseInt(value); size && name == "size") {
            sizes_.push_back(static_cast<float>(*size));
            return true;
        }
        return false;
    }

    // Each kind of tag is tracked by itself, so <b><i></b></i> closes properly. A closing tag with
    // nothing open is refused and shows as text.
    bool Close(std::string_view name) {
        if (name == "b" && bold_ > 0) {
            --bold_;
        } else if (name == "i" && italic_ > 0) {
            --italic_;
        } else if (name == "color" && !colors_.empty()) {
            colors_.pop_back();
        } else if (name == "size" && !sizes_.empty()) {
            sizes_.pop_back();
        } else {
            return false;
        }
        return true;
    }

    StyledCharacter base_;
    std::vector<Color32> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
    int italic_ = 0;
};

}  // namespace

std::vector<StyledCharacter> ReadPlainText(std::string_view text, const StyledCharacter& base) {
    std::vector<StyledCharacter> characters;
    // The byte count is an upper bound, as a character takes at least one byte.
    characters.reserve(text.size());
    for (const char32_t code : ToUtf32(text)) characters.push_back({code, base.color, base.size, base.style});
    return characters;
}

std::vector<StyledCharacter> ReadRichText(std::string_view text, const StyledCharacter& base) {
    const std::u32string codes = ToUtf32(text);
    std::vector<StyledCharacter> characters;
    characters.reserve(codes.size());
    OpenTags tags(base);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == '<') {
            // The window includes the closing bracket, so a tag has at most 31 characters between
            // the brackets. It also bounds the search after a stray '<'.
            const std::u32string_view ahead = std::u32string_view(codes).substr(i + 1, kLongestTag);
            const std::size_t end = ahead.find('>');
            if (end != std::u32string_view::npos && tags.Apply(ToUtf8(ahead.substr(0, end)))) {
                // Stops on the '>', and the loop's increment steps past it. For "<b>x", `end` is 1
                // and `i` goes from 0 to 2, then to the x at 3.
                i += end + 1;
                continue;
            }
        }
        characters.push_back(tags.Styled(codes[i]));
    }
    return characters;
}

}  // namespace Vessa
