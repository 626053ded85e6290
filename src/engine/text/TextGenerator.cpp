/*
 * Lays text out as glyph quads, character places and lines around a pivot, with y pointing up.
 * Populate returns early if its input and the font atlas are unchanged; otherwise Generate reads
 * the characters, looks up their glyphs, breaks them into lines and places each line by alignment.
 * The helpers work on one array of shaped characters, and lines are index ranges into it. The
 * preferred sizes come from the same path, so they replace the results of an earlier Populate.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <span>

namespace Vessa {
namespace {

// Closing punctuation, small kana and similar marks, which stay with the character before them.
constexpr std::u32string_view kNeverStartALine =
    U"!),.:;?]}、。，．：；？！）］｝」』】〉》”’…ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
constexpr std::u32string_view kNeverEndALine = U"([{（［｛「『【〈《“‘";
/// A rectangle that was sized to its text must hold it, whatever rounding did to the size.
constexpr float kSlack = 0.25f;

struct Shaped {
    char32_t code;
    Color32 color;
    Glyph glyph;
    LineMetrics metrics;
};

// The range is half open and includes the line's trailing spaces and line feed, so that
// consecutive lines cover the text without gaps. The width leaves trailing blanks out.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0;
    LineMetrics metrics;
    /// From the top of the first line.
    float depth = 0;

    float Height() const { return metrics.ascent + metrics.descent; }
};

bool IsBlank(char32_t code) {
    return code == ' ' || code == '\n' || code == '\r';
}

// Hangul syllables, from U+AC00, lie between the first two ranges, so Korean text breaks at spaces
// and hyphens. The last range takes in emoji and the rarer ideographs.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFFEF) || code >= 0x1F000;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    // Tested first, so a space or hyphen allows a break even before a character that should not
    // start a line.
    if (before == ' ' || before == '-') return true;
    return (IsIdeographic(before) || IsIdeographic(after)) && kNeverStartALine.find(after) == std::string_view::npos &&
           kNeverEndALine.find(before) == std::string_view::npos;
}

int PixelSize(float size, const TextSettings& settings) {
    return Math::RoundToInt(size * settings.scaleFactor);
}

// The glyphs are good only for the atlas generation they were looked up in; Populate checks that
// afterwards.
std::vector<Shaped> LookUpGlyphs(std::span<const StyledCharacter> characters, const TextSettings& settings) {
    Font& font = *settings.font;
    std::vector<Shaped> shaped;
    shaped.reserve(characters.size());
    for (const auto& [code, color, size, style] : characters) {
        const int pixels = PixelSize(size, settings);
        shaped.push_back({code, color, font.GetGlyph(code, pixels, style, settings.glyphKind), font.Metrics(pixels)});
    }
    return shaped;
}

/// Where the line that starts at `begin` ends. Spaces never start the next line; they hang over the edge.
std::size_t EndOfLine(std::span<const Shaped> text, std::size_t begin, float maxWidth) {
    float width = 0;
    std::size_t lastBreak = begin;
    for (std::size_t i = begin; i < text.size(); ++i) {
        if (text[i].code == '\n') return i + 1;
        width += text[i].glyph.advance;
        // The first character is taken however wide it is, so each line makes progress. Blanks add
        // to the width but never end a line, which lets them hang over the edge.
        if (i == begin || IsBlank(text[i].code)) continue;
        if (MayBreakBetween(text[i - 1].code, text[i].code)) lastBreak = i;
        // With advances of 10 and a maximum of 35, "ab cd" overflows at "c" and breaks before it,
        // at index 3. "abcde" has no break, so it is cut at the overflowing "d", also index 3.
        if (width > maxWidth) return lastBreak > begin ? lastBreak : i;
    }
    return text.size();
}

// An empty range occurs for an empty text or after a final line feed. It has no characters to
// measure, so it takes whenEmpty and still has a height.
Line MeasureLine(std::span<const Shaped> text, std::size_t begin, std::size_t end, LineMetrics whenEmpty) {
    Line line{begin, end, 0, begin == end ? whenEmpty : LineMetrics()};
    float pen = 0;
    for (const Shaped& character : text.subspan(begin, end - begin)) {
        pen += character.glyph.advance;
        if (!IsBlank(character.code)) line.width = pen;
        line.metrics.ascent = std::max(line.metrics.ascent, character.metrics.ascent);
        line.metrics.descent = std::max(line.metrics.descent, character.metrics.descent);
    }
    return line;
}

std::vector<Line> BreakIntoLines(std::span<const Shaped> text, const TextSettings& settings) {
    const Vector2 room = settings.extents * settings.scaleFactor + Vector2{kSlack, kSlack};
    const float maxWidth = settings.horizontalOverflow == HorizontalOverflow::Wrap ? room.x : INFINITY;
    const float maxHeight = settings.verticalOverflow == VerticalOverflow::Truncate ? room.y : INFINITY;
    const LineMetrics plain = settings.font->Metrics(PixelSize(static_cast<float>(settings.fontSize), settings));

    std::vector<Line> lines;
    float depth = 0;
    for (std::size_t begin = 0;;) {
        Line line = MeasureLine(text, begin, EndOfLine(text, begin, maxWidth), plain);
        line.depth = depth;
        if (!lines.empty() && depth + line.Height() > maxHeight) break;
        lines.push_back(line);
        // A final line feed opens one more, empty line: "a\n" gives the ranges 0 to 2 and 2 to 2.
        // Without the test against begin, that empty line would see the same line feed again and
        // the loop would not end, and an empty text would be read before its start.
        const bool endsWithLineFeed = line.end > begin && text[line.end - 1].code == '\n';
        if (line.end == text.size() && !endsWithLineFeed) break;
        depth += std::round(line.Height() * settings.lineSpacing);
        begin = line.end;
    }
    return lines;
}

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextSettings& settings) {
    if (text == text_ && settings == settings_ && atlasGeneration_ == Font::AtlasGeneration()) return;
    text_ = text;
    settings_ = settings;
    atlasGeneration_ = Font::AtlasGeneration();
    Generate();
    // The atlas made room for this text, and the glyphs that were looked up before that may be gone.
    if (std::exchange(atlasGeneration_, Font::AtlasGeneration()) != Font::AtlasGeneration()) Generate();
}

void TextGenerator::Generate() {
    quads_.clear();
    characters_.clear();
    lines_.clear();
    size_ = {};
    if (!settings_.font) return;

    const StyledCharacter base{0, Color32::From(settings_.color), static_cast<float>(settings_.fontSize),
                               settings_.fontStyle};
    const std::vector<Shaped> text =
        LookUpGlyphs(settings_.richText ? ReadRichText(text_, base) : ReadPlainText(text_, base), settings_);
    const std::vector<Line> lines = BreakIntoLines(text, settings_);
    // BreakIntoLines returns at least one line, which both max and back need.
    size_ = {std::ranges::max(lines, {}, &Line::width).width, lines.back().depth + lines.back().Height()};

    const Vector2 room = settings_.extents * settings_.scaleFactor;
    const Vector2 factors = AlignmentFactors(settings_.alignment);
    // The pivot is at y = 0. With room 100, pivot 0.5, text 40 high and a middle factor of 0.5,
    // the top is 50 - 30 = 20 and the text reaches down to -20.
    const float top = std::round(room.y * (1 - settings_.pivot.y) - (room.y - size_.y) * factors.y);
    Vector2 cursor;
    for (const Line& line : lines) {
        cursor = {std::round((room.x - line.width) * factors.x - room.x * settings_.pivot.x), top - line.depth};
        // Only lines at the end are ever dropped, so an index into the shaped text is also one
        // into characters_.
        lines_.push_back({static_cast<int>(line.begin), cursor.y, line.Height()});
        for (const auto& [code, color, glyph, metrics] : std::span(text).subspan(line.begin, line.end - line.begin)) {
            characters_.push_back({cursor, glyph.advance});
            if (!IsBlank(code)) {
                // The whole line shares one baseline, its largest ascent below the top, so
                // characters of mixed sizes stand level.
                const Rect area{std::round(cursor.x) + glyph.area.x, cursor.y - line.metrics.ascent + glyph.area.y,
                                glyph.area.width, glyph.area.height};
                quads_.push_back({area, settings_.font->UvOf(glyph), color});
            }
            cursor.x += glyph.advance;
        }
    }
    characters_.push_back({cursor, 0});
}

float TextGenerator::PreferredWidth(std::string_view text, TextSettings settings) {
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    settings.verticalOverflow = VerticalOverflow::Overflow;
    // The extents do not affect this result; clearing them lets calls that differ only in their
    // rectangle reuse the layout.
    settings.extents = {};
    Populate(text, settings);
    return std::ceil(size_.x);
}

float TextGenerator::PreferredHeight(std::string_view text, TextSettings settings) {
    settings.verticalOverflow = VerticalOverflow::Overflow;
    // The width stays, because it decides where lines wrap.
    settings.extents.y = 0;
    Populate(text, settings);
    return size_.y;
}

}  // namespace Vessa
