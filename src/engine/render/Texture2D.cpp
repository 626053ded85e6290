/*
 * Keeps a texture's pixels in main memory and copies them to the device on demand. Writes change
 * picture_ and widen one range of changed rows; Upload creates the device texture if there is
 * none, sends that range and empties it. Whole pictures enter through SetPicture, from the
 * constructors and LoadImage alike: it checks first and replaces afterwards, so a refused picture
 * leaves the texture as it was.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/gpu/GpuTexture.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace Vessa {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture2D(Picture::Filled(width, height, format, format == TextureFormat::Alpha8 ? 0 : 255), mipmaps) {}

Texture2D::Texture2D(Picture picture, bool mipmaps) : mipmaps_(mipmaps) {
    SetPicture(std::move(picture));
    if (mipmaps) SetFilterMode(FilterMode::Trilinear);
}

// Defined here because deleting gpu_ needs the complete GpuTexture, which the header only
// declares.
Texture2D::~Texture2D() = default;

Ref<Texture2D> Texture2D::Decode(ByteSpan file) {
    return New<Texture2D>(Picture::Decode(file), true);
}

Ref<Texture2D> Texture2D::White() {
    return BuiltinAssets::Load<Texture2D>("White");
}

void Texture2D::SetPicture(Picture picture) {
    // Widened before multiplying: 65536 by 65536 pixels of 4 bytes would overflow 32 bits.
    const std::int64_t size = std::int64_t{picture.width} * picture.height * picture.BytesPerPixel();
    if (picture.width < 1 || picture.height < 1 || std::ssize(picture.pixels) != size) {
        throw Error(Format("The pixels do not fill {0} by {1}", picture.width, picture.height));
    }
    // A device texture is made for one size and format. The comparison needs the old picture, so
    // it precedes the move.
    if (picture.width != Width() || picture.height != Height() || picture.format != GetFormat()) gpu_.reset();
    picture_ = std::move(picture);
    firstChangedRow_ = 0;
    endChangedRow_ = Height();
}

bool Texture2D::LoadImage(ByteSpan file) {
    try {
        SetPicture(Picture::Decode(file));
        return true;
    } catch (const Error&) {
        return false;
    }
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (y < 0 || y >= Height()) return;
    picture_.SetPixel(x, y, Color32::From(color));
    MarkRows(y, y + 1);
}

void Texture2D::SetBlock(int x, int y, int width, int height, ByteSpan rows) {
    const std::size_t pixelSize = picture_.BytesPerPixel();
    const std::size_t rowSize = width * pixelSize;
    // Negative values are ruled out first; subtracting then avoids the overflow that x + width
    // could have. At 64 wide, x = 60 leaves room for 4.
    if (std::min({x, y, width, height}) < 0 || width > Width() - x || height > Height() - y ||
        rows.size() < rowSize * height) {
        throw Error("The block does not fit the texture");
    }
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        std::copy_n(rows.data() + row * rowSize, rowSize,
                    picture_.pixels.data() + ((y + row) * Width() + x) * pixelSize);
    }
    MarkRows(y, y + height);
}

void Texture2D::ReadPixels(Rect source, int x, int y) {
    const Ref<RenderTexture> active = RenderTexture::Active();
    const Picture from = active ? active->Read() : Graphics::ReadScreen();
    const Rect inside = source.Intersection({0, 0, static_cast<float>(from.width), static_cast<float>(from.height)});
    // Taken from the unclipped source, so a clipped part keeps its place: with source.x = -4 and x
    // = 0, column 0 lands on 4.
    const int shiftX = x - Math::ToInt(source.x);
    const int shiftY = y - Math::ToInt(source.y);
    const int endColumn = std::min(Math::ToInt(inside.XMax()), from.width);
    const int endRow = std::min(Math::ToInt(inside.YMax()), from.height);
    for (int row = std::max(Math::ToInt(inside.y), 0); row < endRow; ++row) {
        for (int column = std::max(Math::ToInt(inside.x), 0); column < endColumn; ++column) {
            picture_.SetPixel(column + shiftX, row + shiftY, from.Pixel(column, row));
        }
    }
    MarkRows(0, Height());
}

void Texture2D::MarkRows(int first, int end) {
    // An empty range is replaced, not widened, or rows from where it stopped would be sent again.
    // Rows 2 and 9 together give 2 to 10, end excluded.
    const bool hasChanges = firstChangedRow_ < endChangedRow_;
    firstChangedRow_ = hasChanges ? std::min(firstChangedRow_, first) : first;
    endChangedRow_ = hasChanges ? std::max(endChangedRow_, end) : end;
}

GpuTexture& Texture2D::Upload() const {
    // A new device texture gets the whole picture, because gpu_ is empty only after SetPicture,
    // which marks all rows.
    if (!gpu_) gpu_ = std::make_unique<GpuTexture>(Width(), Height(), GetFormat(), mipmaps_);
    if (firstChangedRow_ < endChangedRow_) {
        gpu_->WriteRows(picture_, firstChangedRow_, endChangedRow_);
        endChangedRow_ = firstChangedRow_;
    }
    return *gpu_;
}

void Texture2D::Describe(Type<Texture2D>& type) {
    type.Constructor<int, int, TextureFormat, bool>()
        .Defaults(TextureFormat::RGBA32, false)
        .Property("whiteTexture", &Texture2D::White)
        .Property("format", &Texture2D::GetFormat)
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("LoadImage", &Texture2D::LoadImage)
        .Method("ReadPixels", &Texture2D::ReadPixels)
        .Defaults(0, 0)
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
        .Method("EncodeToJPG", &Texture2D::EncodeToJPG)
        .Defaults(Picture::kDefaultJpgQuality);
}

}  // namespace Vessa
