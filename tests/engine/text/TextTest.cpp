/*
 * Follows text from layout to pixels: the generator's lines, quads and cursors are checked
 * directly, then labels on a canvas and in the world are drawn and read back from screenshots. The
 * remaining tests import font files, among them a WOFF built here from an embedded collection and
 * then damaged. The screen is always 200 by 100, so pixel positions in the tests count from a
 * centre at (100, 50).
 */
#include "engine/assets/AssetImporters.h"
#include "engine/base/EmbeddedFile.h"
#include "engine/base/Text.h"
#include "engine/text/Text3D.h"
#include "engine/ui/graphics/Text.h"
#include "engine/window/Screen.h"
#include "support/Pixels.h"
#include "support/UiSupport.h"

namespace Vessa {
std::span<const EmbeddedFile> EmbeddedFonts();
}

namespace {

using namespace std::string_literals;

/// The first face of a font collection as a WOFF file, its tables stored as they are.
std::string AsWoff(std::string_view collection) {
    // Reads four bytes, highest first. The casts to uint8_t keep bytes above 127 from being
    // sign-extended into the other bits.
    const auto number = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(collection[at])) << 24 | std::uint8_t(collection[at + 1]) << 16 |
               std::uint8_t(collection[at + 2]) << 8 | std::uint8_t(collection[at + 3]);
    };
    // The reverse of number for the lowest size bytes, so bytes(1, 2) gives 00 01.
    const auto bytes = [](std::uint32_t value, std::size_t size) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(value >> 8 * (size - 1 - i));
        return text;
    };
    constexpr std::size_t kFirstFaceAt = 12, kHeaderSize = 44, kEntrySize = 20, kRecordSize = 16;
    // The table count is a 16-bit field, read here as the upper half of a 32-bit one.
    const std::size_t face = number(kFirstFaceAt), count = number(face + 4) >> 16;
    std::string entries, tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = face + 12 + i * kRecordSize, length = number(record + 12);
        // The entry must be written before its table is appended, because tables.size() is then
        // the table's offset. Giving the length twice, as stored and as unpacked, marks the table
        // as uncompressed.
        entries += std::string(collection.substr(record, 4)) +
                   bytes(kHeaderSize + count * kEntrySize + tables.size(), 4) + bytes(length, 4) + bytes(length, 4) +
                   std::string(collection.substr(record + 4, 4));
        // Offsets in a collection count from the start of the file, not of the face.
        tables += std::string(collection.substr(number(record + 8), length));
        // Pads with zeros to a multiple of four, so 5 bytes become 8 and the next table starts
        // aligned.
        tables.resize((tables.size() + 3) / 4 * 4);
    }
    const std::size_t size = kHeaderSize + entries.size() + tables.size();
    // The size as a plain font: a 12-byte header, 16 bytes per table record and the padded tables.
    const std::size_t unpacked = 12 + count * kRecordSize + tables.size();
    return "wOFF" + std::string(collection.substr(face, 4)) + bytes(size, 4) + bytes(count, 2) + bytes(0, 2) +
           bytes(unpacked, 4) + bytes(1, 2) + std::string(22, '\0') + entries + tables;
}

class TextTest : public EngineTest {
protected:
    TextTest() { Screen::SetDisplaySize(200, 100); }

    /// Each line of a text in a box `ems` Chinese characters wide.
    static std::vector<std::string> Wrapped(std::string_view text, float ems) {
        TextGenerator generator;
        generator.Populate(text, {.font = Font::Default(), .fontSize = 20, .extents = {ems * 20, 100}});
        const std::u32string codes = ToUtf32(text);
        std::vector<std::string> lines;
        // Goes from the last line to the first, since a line ends where the one after it begins.
        // With starts 0 and 8, "one two three" gives characters 8 to 13 and then 0 to 8. The
        // starts count code points, hence the UTF-32 copy.
        for (std::size_t end = codes.size(), i = generator.Lines().size(); i-- > 0;) {
            const std::size_t begin = generator.Lines()[i].firstCharacter;
            lines.insert(lines.begin(), ToUtf8(codes.substr(begin, end - begin)));
            end = begin;
        }
        return lines;
    }

    TextGenerator generator;
};

TEST_F(TextTest, LinesBreakWhereAReaderExpects) {
    EXPECT_THAT(Wrapped("one two three", 4.5f), ElementsAre("one two ", "three"));
    EXPECT_THAT(Wrapped("a\n\nb\n", 9), ElementsAre("a\n", "\n", "b\n", ""));
    EXPECT_THAT(Wrapped("欢迎来到这里", 4), ElementsAre("欢迎来到", "这里"));
    // Four characters would fit, but the full stop may not begin a line, so the character before
    // it moves down too.
    EXPECT_THAT(Wrapped("ようこそ。はい", 4), ElementsAre("ようこ", "そ。はい"));
    // Even a box without width takes one character per line, so wrapping always advances.
    EXPECT_THAT(Wrapped("WWW", 0), ElementsAre("W", "W", "W"));
    EXPECT_THAT(Wrapped("", 4), ElementsAre(""));
}

TEST_F(TextTest, TagsStyleTheQuadsAndTakeNoPlace) {
    generator.Populate("a <color=#ff0000>b<size=40>b</size></color>\u00a0\n</b>",
                       {.font = Font::Default(), .color = {0, 0, 1, 0.5f}, .fontSize = 20, .extents = {500, 500}});
    const std::vector<GlyphQuad>& quads = generator.Quads();
    ASSERT_THAT(quads, SizeIs(8));  // The no-break space has one, and the stray closing tag is text.
    EXPECT_EQ(quads[0].color, (Color32{0, 0, 255, 128}));
    // The tag sets the colour, but the alpha of 0.5 from the settings still applies.
    EXPECT_EQ(quads[1].color, (Color32{255, 0, 0, 128}));
    EXPECT_GT(quads[2].area.height, 1.7f * quads[1].area.height);
    EXPECT_EQ(quads[4].color, quads[0].color);
    // Ten characters remain once the valid tags are gone, counting the four of the stray tag; the
    // eleventh entry is the place after the end.
    EXPECT_THAT(generator.Characters(), SizeIs(11));
    ASSERT_THAT(generator.Lines(), SizeIs(2));
    EXPECT_GT(generator.Lines()[0].height, generator.Lines()[1].height);
}

TEST_F(TextTest, AlignmentAndTruncationKeepTheTextInItsBox) {
    TextSettings settings{.font = Font::Default(), .fontSize = 20, .extents = {100, 60}, .pivot = {0, 0}};
    settings.alignment = Alignment::LowerRight;
    settings.verticalOverflow = VerticalOverflow::Truncate;
    generator.Populate("一\n二\n三", settings);
    // Three lines of size 20 do not fit into a height of 60, because a line is taller than its
    // font size.
    ASSERT_THAT(generator.Lines(), SizeIs(2));
    // Right-aligned, a character 20 wide starts at 100 - 20. With the pivot at the lower left, the
    // last line's top equals its height when it rests on the bottom.
    EXPECT_EQ(generator.Characters()[0].cursor.x, 80);
    EXPECT_EQ(generator.Lines()[1].top, generator.Lines()[1].height);
}

TEST_F(TextTest, AGlyphIsDrawnUprightAndSurvivesChangesOfTheAtlas) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Label", "components": [
        {"type": "Vessa.Text", "text": "T", "fontSize": 80, "alignment": "MiddleCenter", "color": "#00ff00"}]})");
    const Picture before = Shoot();
    const Bounds glyph = Below<Text>(*canvas, "Label").MeshBounds();
    // Four pixels inside the left edge of the T, the crossbar is hit near the top and nothing near
    // the bottom, so a flipped glyph would fail.
    const int left = 100 + Math::ToInt(glyph.Min().x) + 4;
    EXPECT_EQ(before.Pixel(left, 50 + Math::ToInt(glyph.Max().y) - 4), (Color32{0, 255, 0}));
    EXPECT_NE(before.Pixel(left, 50 + Math::ToInt(glyph.Min().y) + 4), (Color32{0, 255, 0}));

    const int generation = Font::AtlasGeneration();
    // New large glyphs fill the atlas until it has changed four times, after which the label must
    // not draw from its old place in it.
    for (char32_t code = U'国'; Font::AtlasGeneration() < generation + 4; ++code) Font::Default()->GetGlyph(code, 480);
    EXPECT_TRUE(Shoot().pixels == before.pixels);  // Three doublings, then a fresh start.

    // Asking for the default font after destroying it must give a working one, with which the
    // label looks as before.
    DestroyImmediate(Font::Default());
    Font::Default()->GetGlyph('x', 80);
    Below<Text>(*canvas, "Label").SetMaterialDirty();
    EXPECT_TRUE(Shoot().pixels == before.pixels);
}

TEST_F(TextTest, AScaledCanvasDrawsGlyphsAtTheirSizeOnTheScreen) {
    const Ref<Canvas> canvas = SpawnCanvas(
        R"({"name": "Label", "components": [{"type": "Vessa.Text", "text": "Hi国", "alignment": "MiddleCenter"}]})");
    auto& label = Below<Text>(*canvas, "Label");
    label.SetFontSize(30);
    const Picture plain = Shoot();

    SetGlobal("canvas", canvas);
    // Half the screen's size as reference gives a scale of 2, so size 15 covers the same pixels as
    // 30 did.
    Lua("canvas.sceneObject:AddComponent(Vessa.CanvasScaler).referenceResolution = Vessa.Vector2(100, 50)");
    label.SetFontSize(15);
    // The shift is under half a pixel on the screen, (0.2, -0.3), and must not blur or move the
    // glyphs.
    label.GetRectTransform().SetAnchoredPosition({0.1f, -0.15f});
    EXPECT_TRUE(Shoot().pixels == plain.pixels);
}

TEST_F(TextTest, A3DTextIsSeenInTheWorldAndFades) {
    Spawn(R"({"position": [0, 0, -1], "components": [
        {"type": "Vessa.Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]})");
    const Ref<Text3D> text = Spawn(R"({"components": [
        {"type": "Vessa.Text3D", "text": "口", "fontSize": 1, "color": "#ffff00", "faceColor": "#ff00ff"}]})")
                                 ->GetComponent<Text3D>();
    // Counts the places in row 50 where the colour begins, so a stroke counts once however wide it
    // is. The character's two upright sides give 2.
    const auto strokesInMiddleRow = [](Color32 color) {
        const Picture picture = Shoot();
        int strokes = 0;
        for (int x = 1; x < picture.width; ++x)
            strokes += picture.Pixel(x, 50) == color && picture.Pixel(x - 1, 50) != color;
        return strokes;
    };
    // The two colours multiply: yellow times magenta leaves red.
    EXPECT_EQ(strokesInMiddleRow({255, 0, 0}), 2);
    text->SetAlpha(0.2f);
    // An alpha of 0.2 over black gives 255 * 0.2 = 51.
    EXPECT_EQ(strokesInMiddleRow({51, 0, 0}), 2);
}

TEST_F(TextTest, FontFilesLoadAndBrokenOnesAreRefused) {
    EXPECT_THAT(ErrorOf([] {
                    AssetImporters::Import({"a.ttf", ToBytes("no font")});
                }),
                HasSubstr("not a scalable font"));
    const AssetObjects objects = AssetImporters::Import({"a.ttc", ToBytes(EmbeddedFonts().front().content)});
    ASSERT_THAT(objects, Not(IsEmpty()));
    EXPECT_TRUE(Cast<Font>(objects.front())->HasCharacter(U'あ'));
}

TEST_F(TextTest, AWoffTableThatClaimsMoreThanItsBytesCanHoldIsRefusedBeforeRoomIsMadeForIt) {
    const std::string woff = AsWoff(EmbeddedFonts().front().content);
    // The undamaged file must load first, so that the later refusal can be put down to the changed
    // lengths.
    const AssetObjects objects = AssetImporters::Import({"a.ttf", ToBytes(woff)});
    ASSERT_THAT(objects, Not(IsEmpty()));
    EXPECT_TRUE(Cast<Font>(objects.front())->HasCharacter(U'あ'));

    // Its glyphs' table claims to unpack a kilobyte to a gigabyte, which the library would make room for first.
    std::string claims = woff;
    const std::size_t entry = claims.find("glyf");
    // Also fails if there is no glyf entry, as entry would then be the largest value.
    ASSERT_LT(entry, claims.find("wOFF", 1));
    // Skips the tag and offset, then overwrites the stored length with 1024 and the unpacked
    // length with 2^30. The s suffix keeps the zero bytes, at which a plain literal would end.
    claims.replace(entry + 8, 8, "\x00\x00\x04\x00\x40\x00\x00\x00"s);
    const long before = PeakAddressSpace();
    EXPECT_THAT(ErrorOf([&] {
                    AssetImporters::Import({"a.ttf", ToBytes(claims)});
                }),
                HasSubstr("its glyf table claims more than it holds"));
    constexpr long kMostGrowth = 64;
    // The peak is compared, so even room that was freed again before the error would show.
    EXPECT_LT(PeakAddressSpace() - before, kMostGrowth);
}

}  // namespace
