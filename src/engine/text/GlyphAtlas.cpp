/*
 * Places pictures left to right on shelves, which are stacked from y = 0 upwards. `Add` reports a
 * lack of room and leaves it to the caller to `Grow` or `Clear` and try again.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace Vessa {
namespace {

constexpr int kFirstSize = 512;
constexpr int kLargestSize = 4096;
/// Shelves come in steps of this height, so that pictures of about one height share them.
constexpr int kShelfStep = 4;

}  // namespace

const Ref<Texture2D>& GlyphAtlas::GetTexture() {
    if (!texture_) {
        texture_ = New<Texture2D>(kFirstSize, kFirstSize, TextureFormat::Alpha8);
        texture_->SetName("Glyphs");
        texture_->SetWrapMode(TextureWrapMode::Clamp);
    }
    return texture_;
}

std::optional<Rect> GlyphAtlas::Add(int width, int height, ByteSpan rows) {
    const int size = GetTexture()->Width();
    // Rounds up to the next step: 13 becomes 16, and 16 stays.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::ranges::find_if(
        shelves_, [&](const Shelf& other) { return other.height == shelfHeight && other.used + width <= size; });
    if (shelf == shelves_.end()) {
        const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        // Tested before the insertion, so a failed `Add` leaves the shelves as they were and can
        // be repeated after `Grow`.
        if (y + shelfHeight > size || width > size) return std::nullopt;
        shelf = shelves_.insert(shelf, {y, shelfHeight});
    }
    const int x = std::exchange(shelf->used, shelf->used + width);
    texture_->SetBlock(x, shelf->y, width, height, rows);
    return Rect{static_cast<float>(x), static_cast<float>(shelf->y), static_cast<float>(width),
                static_cast<float>(height)};
}

bool GlyphAtlas::Grow() {
    const int size = GetTexture()->Width();
    if (size >= kLargestSize) return false;
    // The pixels are copied out first, because `SetPicture` replaces them. The shelves need no
    // change: they gain room at their right ends and above the last one.
    const Picture before = texture_->GetPicture();
    texture_->SetPicture(Picture::Filled(2 * size, 2 * size, TextureFormat::Alpha8, 0));
    texture_->SetBlock(0, 0, before.width, before.height, before.pixels);
    return true;
}

void GlyphAtlas::Clear() {
    shelves_.clear();
    // The size reached by growing is kept, unless the texture was lost and `GetTexture` makes one
    // of the first size.
    const int size = GetTexture()->Width();
    texture_->SetPicture(Picture::Filled(size, size, TextureFormat::Alpha8, 0));
}

}  // namespace Vessa
