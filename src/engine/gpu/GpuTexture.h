#pragma once

#include <optional>

#include "engine/gpu/Picture.h"
#include "engine/gpu/Sampling.h"

namespace Vessa {

/// A texture on the graphics device. Its size and format are fixed.
class GpuTexture {
public:
    /// How many a program may sample.
    static constexpr int kUnits = 15;

    GpuTexture(int width, int height, TextureFormat format, bool mipmaps);
    /// A depth texture, which compares when it is sampled.
    GpuTexture(int width, int height);
    GpuTexture(const GpuTexture&) = delete;
    ~GpuTexture();

    /// From a picture of its size and format.
    void WriteRows(const Picture& picture, int first, int end);
    void Bind(int unit, const Sampling& sampling);

private:
    friend class GpuTarget;

    void Allocate(int width, int height, unsigned storage, int levels);
    void BindForChange() const;

    unsigned name_ = 0;
    bool hasMipmaps_ = false;
    std::optional<Sampling> sampling_;
};

/// A texture with what it takes to draw into it. It starts clear.
class GpuTarget {
public:
    enum class Buffers { Color, ColorAndDepth, Depth };

    /// Raises an `Error` when the device cannot make it.
    GpuTarget(int width, int height, Buffers buffers, int samples);
    GpuTarget(const GpuTarget&) = delete;
    ~GpuTarget();

    /// Draws go into it from now on: into all of it, or into that rectangle of pixels.
    void Bind() { Bind(0, 0, width_, height_); }
    void Bind(int x, int y, int width, int height);
    /// Clears it before its next use.
    void Discard() { needsClear_ = true; }
    /// Draws go into that texture now, so it cannot be sampled.
    static bool IsBound(const GpuTexture& texture);

    /// With all that was drawn so far.
    GpuTexture& Resolved();
    Picture Read();
    /// Stretches it over the window.
    void Present(int windowWidth, int windowHeight);

private:
    unsigned DrawFramebuffer() const { return multisampled_ ? multisampled_ : framebuffer_; }
    void Delete();
    void ClearIfNeeded();

    int width_;
    int height_;
    Buffers buffers_;
    std::optional<GpuTexture> texture_;
    unsigned framebuffer_ = 0;
    unsigned multisampled_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    bool needsClear_ = true;
    bool needsResolve_ = false;
};

}  // namespace Vessa
