#pragma once

#include <memory>
#include <optional>

#include "engine/gpu/Picture.h"
#include "engine/render/Texture.h"

namespace Vessa {

class GpuTarget;

/// `Depth` has no colour, and is sampled as a shadow map. Every other value gives four channels of a byte.
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, Default = 7 };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    /// Above 0 there is a depth and stencil buffer.
    int depthBits = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    /// Above 1 edges are anti-aliased.
    int samples = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture to draw into. It starts clear, and takes its memory on first use.
class RenderTexture : public Texture {
public:
    /// Raises an `Error` for a side outside 1 to `Picture::kMaxSize`.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    /// One from the pool, clear, clamped and bilinear. Give it back with `ReleaseTemporary`.
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// Ignores anything that is not on loan from the pool.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

    /// What `Texture2D::ReadPixels` reads; empty stands for the screen.
    static Ref<RenderTexture> Active();
    static void SetActive(const Ref<RenderTexture>& texture);

    int Width() const override { return descriptor_.width; }
    int Height() const override { return descriptor_.height; }
    const RenderTextureDescriptor& Descriptor() const { return descriptor_; }

    /// What it holds now.
    Picture Read() const;
    /// Gives its memory back; it is clear when next used.
    void Release();

    GpuTarget& Target() const;
    GpuTexture& Upload() const override;

    static void Describe(Type<RenderTexture>& type);

private:
    friend class RenderPipeline;

    RenderTextureDescriptor descriptor_;
    mutable std::unique_ptr<GpuTarget> gpu_;
    bool onLoan_ = false;
    /// When a camera last drew into it.
    std::optional<int> drawnInFrame_;
};

/// A render texture of the pool, for as long as this lives.
class TemporaryTexture {
public:
    TemporaryTexture() = default;
    explicit TemporaryTexture(const RenderTextureDescriptor& descriptor)
        : texture_(RenderTexture::GetTemporary(descriptor)) {}
    TemporaryTexture(TemporaryTexture&&) = default;
    TemporaryTexture& operator=(TemporaryTexture other) noexcept {
        std::swap(texture_, other.texture_);
        return *this;
    }
    ~TemporaryTexture() { RenderTexture::ReleaseTemporary(texture_); }

    const Ref<RenderTexture>& Get() const { return texture_; }
    RenderTexture& operator*() const { return *texture_; }
    RenderTexture* operator->() const { return &*texture_; }

private:
    Ref<RenderTexture> texture_;
};

}  // namespace Vessa
