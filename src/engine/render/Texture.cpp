/*
 * Gives the reflection a texture's size to read, and its filter and wrap modes to read and write.
 */
#include "engine/render/Texture.h"

#include "engine/reflect/Type.h"

namespace Vessa {

void Texture::Describe(Type<Texture>& type) {
    type.Property("width", &Texture::Width)
        .Property("height", &Texture::Height)
        .Property("filterMode", &Texture::GetFilterMode, &Texture::SetFilterMode)
        .Property("wrapMode", &Texture::WrapMode, &Texture::SetWrapMode);
}

}  // namespace Vessa
