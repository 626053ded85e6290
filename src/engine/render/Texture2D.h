#pragma once

#include <memory>

#include "engine/gpu/Picture.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace Vessa {

/// A picture that stays readable. Changed rows reach the graphics device when it is next drawn. Pixel (0, 0) is the
/// lower left one. Built in: "White", "Black" and "Clear".
class Texture2D : public Texture {
public:
    /// Opaque white; `Alpha8` starts clear. Raises an `Error` for a size that `Picture` refuses.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    explicit Texture2D(Picture picture, bool mipmaps = false);
    ~Texture2D() override;

    /// From a PNG or JPG file, with mipmaps. Raises an `Error` for anything else.
    static Ref<Texture2D> Decode(ByteSpan file);
    static Ref<Texture2D> White();

    int Width() const override { return picture_.width; }
    int Height() const override { return picture_.height; }
    TextureFormat GetFormat() const { return picture_.format; }

    const Picture& GetPicture() const { return picture_; }
    /// Of any size and format. Raises an `Error` when its pixels do not fill it.
    void SetPicture(Picture picture);
    /// False, and unchanged, when the bytes are no picture.
    bool LoadImage(ByteSpan file);

    Color GetPixel(int x, int y) const { return picture_.Pixel(x, y).ToColor(); }
    void SetPixel(int x, int y, Color color);
    /// Replaces a block by rows in the texture's format, bottom row first. Raises an `Error` when it does not fit.
    void SetBlock(int x, int y, int width, int height, ByteSpan rows);
    /// Copies from the active render texture, or from the screen when there is none, to (`x`, `y`).
    void ReadPixels(Rect source, int x = 0, int y = 0);

    Bytes EncodeToPNG() const { return picture_.EncodePng(); }
    Bytes EncodeToJPG(int quality = Picture::kDefaultJpgQuality) const { return picture_.EncodeJpg(quality); }

    GpuTexture& Upload() const override;

    static void Describe(Type<Texture2D>& type);

private:
    void MarkRows(int first, int end);

    Picture picture_;
    bool mipmaps_;
    mutable std::unique_ptr<GpuTexture> gpu_;
    mutable int firstChangedRow_ = 0;
    mutable int endChangedRow_ = 0;
};

}  // namespace Vessa
