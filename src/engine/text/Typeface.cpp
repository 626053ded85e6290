#include "engine/text/Typeface.h"

#include <algorithm>

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftoutln.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Immortal.h"

namespace Vessa {
namespace {

constexpr int kSubpixels = 64;
/// How many pixels from its edge a distance field reaches.
constexpr FT_Int kFieldReach = 6;
/// Bold strokes grow by the size divided by this.
constexpr int kBoldDivisor = 28;
constexpr FT_Matrix kItalicShear{0x10000, 0x3600, 0, 0x10000};
/// No sound font has a glyph or a line of more than this many times its size.
constexpr int kLargestEms = 4;

/// The library makes room for the font that a WOFF file unpacks to, as its tables claim, before it unpacks them. A
/// table is stored as it is, or packed with deflate, which unpacks at most 1032 bytes from one: a table that claims
/// more cannot be held by its bytes.
void CheckWoffTables(ByteSpan file) {
    constexpr std::string_view kSignature = "wOFF";
    constexpr std::size_t kCountAt = 12, kTablesAt = 44, kEntrySize = 20, kMostUnpacked = 258 * 4;
    if (!AsText(file).starts_with(kSignature)) return;
    const auto number = [&](std::size_t at, std::size_t size) {
        std::size_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value = value << 8 | file[at + i];
        return value;
    };
    if (file.size() < kTablesAt) return;
    for (std::size_t table = 0, at = kTablesAt; table < number(kCountAt, 2) && at + kEntrySize <= file.size();
         ++table, at += kEntrySize) {
        const std::size_t packed = number(at + 8, 4), unpacked = number(at + 12, 4);
        if (unpacked > packed * kMostUnpacked) {
            throw Error(
                Format("The font is damaged: its {0} table claims more than it holds", AsText(file.subspan(at, 4))));
        }
    }
}

struct Library {
    Library() {
        if (FT_Init_FreeType(&handle) != 0) throw Error("FreeType did not start");
        FT_Property_Set(handle, "bsdf", "spread", &kFieldReach);
    }

    FT_Library handle = nullptr;
};

bool Rasterize(FT_GlyphSlot slot, int pixelSize, GlyphKind kind) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (std::max(box.xMax - box.xMin, box.yMax - box.yMin) > kLargestEms * pixelSize * kSubpixels) return false;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width * slot->bitmap.rows == 0) return false;
    // From the bitmap: that is quicker than from the outline, and right where contours overlap.
    return kind == GlyphKind::Coverage || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0;
}

void CopyPixels(const FT_GlyphSlotRec& slot, GlyphPicture& picture) {
    const int width = static_cast<int>(slot.bitmap.width), rows = static_cast<int>(slot.bitmap.rows);
    picture.width = width + 2;
    picture.height = rows + 2;
    picture.offset = {static_cast<float>(slot.bitmap_left - 1), static_cast<float>(slot.bitmap_top - rows - 1)};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::ptrdiff_t row = 0; row < rows; ++row) {
        std::copy_n(slot.bitmap.buffer + row * slot.bitmap.pitch, width,
                    picture.pixels.begin() + (rows - row) * picture.width + 1);
    }
}

}  // namespace

Typeface::Typeface(ByteSpan file) {
    CheckWoffTables(file);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Immortal<Library>().handle, file.data(), std::ssize(file), 0, &face) == 0) {
        face_.reset(face, FT_Done_Face);
    }
    if (!face_ || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) throw Error("The file is not a scalable font");
}

bool Typeface::Has(char32_t code) const {
    return FT_Get_Char_Index(face_.get(), code) != 0;
}

LineMetrics Typeface::Metrics(int pixelSize) const {
    const auto pixels = [&](int units) {
        const float ems = Math::Clamp<float>(static_cast<float>(units) / face_->units_per_EM, 0, kLargestEms);
        return std::round(ems * static_cast<float>(pixelSize));
    };
    return {pixels(face_->ascender), pixels(face_->height - face_->ascender)};
}

GlyphPicture Typeface::Draw(char32_t code, int pixelSize, FontStyle style, GlyphKind kind) {
    GlyphPicture picture;
    const FT_Int32 hinting = kind == GlyphKind::Coverage ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (FT_Set_Pixel_Sizes(face_.get(), 0, pixelSize) != 0 ||
        FT_Load_Char(face_.get(), code, FT_LOAD_NO_BITMAP | hinting) != 0) {
        return picture;
    }
    FT_GlyphSlot slot = face_->glyph;
    picture.advance = static_cast<float>(slot->linearHoriAdvance) / 0x10000;
    if (static_cast<int>(style) & static_cast<int>(FontStyle::Bold)) {
        const int growth = pixelSize * kSubpixels / kBoldDivisor;
        FT_Outline_EmboldenXY(&slot->outline, growth, growth / 2);
        picture.advance += static_cast<float>(growth) / kSubpixels;
    }
    if (static_cast<int>(style) & static_cast<int>(FontStyle::Italic))
        FT_Outline_Transform(&slot->outline, &kItalicShear);
    picture.advance = std::round(picture.advance);
    if (Rasterize(slot, pixelSize, kind)) CopyPixels(*slot, picture);
    return picture;
}

}  // namespace Vessa
