/*
 * Manages textures that can be drawn into, and a pool that lends them out for short use.
 * `GetTemporary` takes a matching spare or makes a new texture, and `ReleaseTemporary` puts it
 * back with the frame number, by which idle ones are dropped later. Device memory is separate from
 * the object: `Target` allocates it on first use and `Release` frees it while the description
 * stays. The pool and the active texture are shared by the whole program.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/frame/Time.h"
#include "engine/gpu/GpuTexture.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// A temporary that nobody has asked for during this many frames is freed. Few, since screen-sized ones are large and a
/// change of resolution or anti-aliasing leaves a whole set behind.
constexpr int kIdleFrames = 6;

struct Pool {
    struct Spare {
        Ref<RenderTexture> texture;
        int releasedInFrame;
    };

    // In the order of their release, as each is added at the end.
    std::vector<Spare> spares;
    Ref<RenderTexture> active;
};

// The `Depth` format wins whatever `depthBits` says. For the others, 0 bits give colour alone and
// 24 give colour and depth.
GpuTarget::Buffers BuffersFor(const RenderTextureDescriptor& descriptor) {
    if (descriptor.format == RenderTextureFormat::Depth) return GpuTarget::Buffers::Depth;
    return descriptor.depthBits > 0 ? GpuTarget::Buffers::ColorAndDepth : GpuTarget::Buffers::Color;
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
    // The smaller side is checked against the lower limit and the larger against the upper, which
    // covers both sides: 0 by 100 fails the first test.
    if (std::min(descriptor.width, descriptor.height) < 1 ||
        std::max(descriptor.width, descriptor.height) > Picture::kMaxSize) {
        throw Error(Format("A render texture cannot be {0} by {1} pixels", descriptor.width, descriptor.height));
    }
    SetWrapMode(TextureWrapMode::Clamp);
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBits, format}) {}

RenderTexture::~RenderTexture() = default;

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    auto& spares = Immortal<Pool>().spares;
    // Searches from the back, so the latest released is reused first and surplus ones grow old
    // enough to be dropped. The whole descriptor must match, including depth bits and samples.
    const auto found = std::find_if(spares.rbegin(), spares.rend(), [&](const Pool::Spare& spare) {
        return spare.texture && spare.texture->descriptor_ == descriptor;
    });
    // Copied out before the erasure below, which invalidates `found`.
    Ref<RenderTexture> texture = found == spares.rend() ? New<RenderTexture>(descriptor) : found->texture;
    // Removes the texture now lent out, and those idle too long: one released in frame 10 is still
    // kept in frame 16 and goes in frame 17. This is the only place that drops spares, so it
    // happens when someone asks for a texture.
    std::erase_if(spares, [&](const Pool::Spare& spare) {
        return spare.texture == texture || Time::FrameCount() - spare.releasedInFrame > kIdleFrames;
    });

    // From here on everything the last borrower may have changed is put back, so that a reused
    // texture behaves like a new one.
    texture->onLoan_ = true;
    texture->drawnInFrame_.reset();
    texture->SetName({});
    texture->SetFilterMode(FilterMode::Bilinear);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    // Drops the old contents but keeps the target, which spares a new allocation. A texture not
    // drawn to yet has none.
    if (texture->gpu_) texture->gpu_->Discard();
    return texture;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    return GetTemporary({width, height, depthBits, format});
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    // Reads and clears the mark in one step. A second release of the same texture finds it false
    // and adds nothing; otherwise the pool would hold it twice and could lend it to two users at
    // once.
    if (texture && std::exchange(texture->onLoan_, false))
        Immortal<Pool>().spares.push_back({texture, Time::FrameCount()});
}

Ref<RenderTexture> RenderTexture::Active() {
    return Immortal<Pool>().active;
}

void RenderTexture::SetActive(const Ref<RenderTexture>& texture) {
    Immortal<Pool>().active = texture;
}

Picture RenderTexture::Read() const {
    RenderPipeline::CatchUp(*this);
    return Target().Read();
}

void RenderTexture::Release() {
    // A reference obtained from `Target` earlier is invalid after this.
    gpu_.reset();
}

GpuTarget& RenderTexture::Target() const {
    // Allocates even from const methods such as `Read` and `Upload`, which is why `gpu_` is
    // mutable.
    if (!gpu_) gpu_ = std::make_unique<GpuTarget>(Width(), Height(), BuffersFor(descriptor_), descriptor_.samples);
    return *gpu_;
}

GpuTexture& RenderTexture::Upload() const {
    return Target().Resolved();
}

void RenderTexture::Describe(Type<RenderTexture>& type) {
    // The defaults fill the last two parameters, depth and format, so scripts may give width and
    // height alone. `Overload` picks the version of `GetTemporary` with separate numbers over the
    // one with a descriptor.
    type.Constructor<int, int, int, RenderTextureFormat>()
        .Defaults(0, RenderTextureFormat::ARGB32)
        .Property("active", &RenderTexture::Active, &RenderTexture::SetActive)
        .Property("depth", [](const RenderTexture& texture) { return texture.descriptor_.depthBits; })
        .Function("GetTemporary", Overload<int, int, int, RenderTextureFormat>(&RenderTexture::GetTemporary))
        .Defaults(0, RenderTextureFormat::ARGB32)
        .Function("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
        .Method("Release", &RenderTexture::Release);
}

}  // namespace Vessa
