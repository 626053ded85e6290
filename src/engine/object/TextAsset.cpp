/*
 * Gives an asset's bytes as text, less any byte-order mark, and registers both forms for
 * reflection.
 */
#include "engine/object/TextAsset.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace Vessa {

std::string_view TextAsset::Text() const {
    return WithoutByteOrderMark(AsText(content_));
}

void TextAsset::Describe(Type<TextAsset>& type) {
    type.Property("text", &TextAsset::Text).Property("bytes", &TextAsset::Content);
}

}  // namespace Vessa
