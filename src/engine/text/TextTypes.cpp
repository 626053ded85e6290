#include "engine/text/TextTypes.h"

#include "engine/assets/AssetImporters.h"
#include "engine/base/EmbeddedFile.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/text/Text3D.h"

namespace Vessa {

std::span<const EmbeddedFile> EmbeddedFonts();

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
    AssetImporters::Add(
        {".ttf", ".otf", ".ttc"}, [](AssetFile file) { return std::move(file.content); },
        [](Bytes&& file, const AssetResolver&) { return AssetObjects{New<Font>(std::move(file))}; });
}

}  // namespace Vessa
