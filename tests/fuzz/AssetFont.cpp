// A font (".ttf", ".otf" or ".ttc"), as a bundle holds it. The import only opens the face, so a text is laid out in it
// too, as a label does, in two styles and both kinds of glyph: that is where the outlines are read.

#include "AssetImport.h"
#include "engine/EngineTypes.h"
#include "engine/text/TextGenerator.h"

namespace {

/// Latin with a tab and a space that does not break, Chinese, Japanese, and a character that few fonts have.
constexpr std::string_view kSample = "Ag\t\u00a0\u4e2d\u3042\U0001f600";

void LayOut(const Vessa::AssetObjects& objects) {
    using namespace Vessa;
    TextSettings settings{.font = Cast<Font>(objects.at(0)), .extents = {200, 100}};
    for (const auto style : {FontStyle::Normal, FontStyle::BoldAndItalic}) {
        settings.fontStyle = style;
        TextGenerator().Populate(kSample, settings);
    }
    // A distance field costs the library many times what coverage does: one glyph takes that road.
    settings.glyphKind = GlyphKind::DistanceField;
    TextGenerator().Populate("A", settings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset({"Assets/AssetsPackage/Fuzz/input.ttf", {data, data + size}}, &LayOut);
}
