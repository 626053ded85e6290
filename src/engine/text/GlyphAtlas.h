#pragma once

#include "engine/base/Bytes.h"
#include "engine/math/Geometry.h"
#include "engine/object/Ref.h"

namespace Vessa {

class Texture2D;

/// Packs small pictures of one channel into a texture, in shelves.
class GlyphAtlas {
public:
    /// Made on first use; always the same object, unless that was destroyed.
    const Ref<Texture2D>& GetTexture();
    bool HasLostTexture() const { return texture_.GetAnchor() && !texture_; }

    /// Where the picture now lies, in pixels; nothing when there is no room. The bottom row comes first.
    std::optional<Rect> Add(int width, int height, ByteSpan rows);
    /// Doubles the sides and keeps every picture's pixel place. False at the largest size.
    bool Grow();
    void Clear();

private:
    struct Shelf {
        int y, height;
        int used = 0;
    };

    Ref<Texture2D> texture_;
    std::vector<Shelf> shelves_;
};

}  // namespace Vessa
