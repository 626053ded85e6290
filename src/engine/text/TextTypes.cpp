#include "engine/text/TextTypes.h"

#include "engine/assets/AssetImporters.h"
#include "engine/base/EmbeddedFile.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/object/TextAsset.h"
#include "engine/reflect/Type.h"
#include "engine/text/Text3D.h"

namespace Vessa {

std::span<const EmbeddedFile> EmbeddedFonts();

namespace {

/// An emoji index, with a header line and one tab-separated line a code: name, code, frames, then the cell's x, y and
/// size in texture coordinates. It describes an atlas of four square cells, two rows of two from the lower left, so a
/// project whose atlas keeps that layout needs no index asset of its own.
constexpr std::string_view kEmojiIndex =
    "Name\tKey\tFrames\tX\tY\tSize\n"
    "smile\t[1]\t1\t0\t0\t0.5\n"
    "heart\t[2]\t1\t0.5\t0\t0.5\n"
    "star\t[3]\t1\t0\t0.5\t0.5\n"
    "flower\t[4]\t1\t0.5\t0.5\t0.5\n";

}  // namespace

void RegisterTextTypes() {
    Register<Font, Text3D>();
    RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal},
                             {"Bold", FontStyle::Bold},
                             {"Italic", FontStyle::Italic},
                             {"BoldAndItalic", FontStyle::BoldAndItalic}});
    RegisterEnum<Alignment>({{"UpperLeft", Alignment::UpperLeft},
                             {"UpperCenter", Alignment::UpperCenter},
                             {"UpperRight", Alignment::UpperRight},
                             {"MiddleLeft", Alignment::MiddleLeft},
                             {"MiddleCenter", Alignment::MiddleCenter},
                             {"MiddleRight", Alignment::MiddleRight},
                             {"LowerLeft", Alignment::LowerLeft},
                             {"LowerCenter", Alignment::LowerCenter},
                             {"LowerRight", Alignment::LowerRight}});
    RegisterEnum<HorizontalOverflow>({{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    RegisterEnum<VerticalOverflow>(
        {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});

    BuiltinAssets::Add("DefaultFont", [] { return New<Font>(AsBytes(EmbeddedFonts().front().content)); });
    BuiltinAssets::Add("Text3DMaterial", [] { return New<Material>(Shader::Find("Text3D")); });
    BuiltinAssets::Add("emoji", [] { return New<TextAsset>(ToBytes(kEmojiIndex)); });
    AssetImporters::Add(
        {".ttf", ".otf", ".ttc"}, [](AssetFile file) { return std::move(file.content); },
        [](Bytes&& file, const AssetResolver&) { return AssetObjects{New<Font>(std::move(file))}; });
}

}  // namespace Vessa
