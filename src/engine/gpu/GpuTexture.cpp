/*
 * Creates textures, fills and samples them, and wraps one in framebuffers so that it can be drawn
 * into. A target with multisampling draws into a separate framebuffer, and Resolved copies the
 * result into the texture before it is sampled, read or presented. Clearing and resolving are put
 * off behind two flags until the target is next used. Gl::bound records the framebuffer and
 * textures meant for drawing; temporary framebuffer binds bypass it, and RestoreFramebuffer
 * returns to what it says.
 */
#include "engine/gpu/GpuTexture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/ScopeExit.h"
#include "engine/gpu/Gl.h"
#include "engine/gpu/Gpu.h"

namespace Vessa {
namespace {

// The scratch unit comes right after the units that programs sample, so changing a texture does
// not disturb those bound for a draw.
static_assert(GpuTexture::kUnits == Gl::kScratchUnit);

constexpr GLenum kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
// The first takes the nearest texel, the second blends texels within one level, and the third also
// blends two levels.
constexpr GLenum kMipmapFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};

/// The texture that draws go into directly.
const GpuTexture* drawnTexture = nullptr;

// How GL stores the texels, and which channels an upload supplies at one byte each.
struct GlFormat {
    GLenum storage;
    GLenum channels;
};

GlFormat FormatOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return {GL_R8, GL_RED};
        case TextureFormat::RGB24: return {GL_RGB8, GL_RGB};
        default: return {GL_RGBA8, GL_RGBA};
    }
}

// Acts on the texture of the active unit, so BindForChange must come first.
void SetParameter(GLenum parameter, GLenum value) {
    glTexParameteri(GL_TEXTURE_2D, parameter, static_cast<GLint>(value));
}

/// Targets are made, resolved and read in the middle of other drawing.
void RestoreFramebuffer() {
    // GL_FRAMEBUFFER sets both the read and the draw binding, which undoes the separate ones too.
    glBindFramebuffer(GL_FRAMEBUFFER, Gl::bound.framebuffer);
}

// Leaves the new framebuffer bound without recording it, so the caller must restore the old one.
GLuint BindNewFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    return name;
}

// Attaches to whichever framebuffer is bound at the moment. With 0 samples the storage is an
// ordinary single-sampled one.
GLuint AttachNewBuffer(GLenum attachment, GLenum storage, int width, int height, int samples) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
    return name;
}

/// 0 for no multisampling.
int SupportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Where the device offers 4, a wish for 8 gives 4, and a wish for 1 gives 0.
    return wanted > 1 ? std::min(wanted, most) : 0;
}

}  // namespace

GpuTexture::GpuTexture(int width, int height, TextureFormat format, bool mipmaps) : hasMipmaps_(mipmaps) {
    // A full chain goes down to one texel: 256 by 64 gives bit_width(256) = 9 levels, from 256 to
    // 1.
    const auto levels = mipmaps ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
    Allocate(width, height, FormatOf(format).storage, static_cast<int>(levels));
    // The single channel is stored as red. The swizzle makes it read as white with that value as
    // alpha. Allocate has left the texture bound for this.
    if (format == TextureFormat::Alpha8) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            SetParameter(channel, GL_ONE);
        }
        SetParameter(GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

GpuTexture::GpuTexture(int width, int height) {
    Allocate(width, height, GL_DEPTH_COMPONENT16, 1);
    // A shadow sampler then gets the result of a depth comparison instead of the depth.
    SetParameter(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

GpuTexture::~GpuTexture() {
    --Gpu::counters.objectsHeld;
    // A later texture could get the same address and be taken for the one drawn into.
    if (drawnTexture == this) drawnTexture = nullptr;
    if (!Gpu::IsRunning()) return;
    // GL unbinds a deleted texture and may reuse its name; a stale record would make Bind skip the
    // new one.
    std::ranges::replace(Gl::bound.textures, name_, 0u);
    glDeleteTextures(1, &name_);
}

void GpuTexture::Allocate(int width, int height, unsigned storage, int levels) {
    Gpu::Start();
    glGenTextures(1, &name_);
    BindForChange();
    glTexStorage2D(GL_TEXTURE_2D, levels, storage, width, height);
    ++Gpu::counters.objectsHeld;
}

// Leaves the scratch unit active, so code that binds to another unit must select that unit itself.
void GpuTexture::BindForChange() const {
    glActiveTexture(GL_TEXTURE0 + Gl::kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, name_);
}

// Writes the rows from `first` up to but not including `end`. For a picture 4 pixels wide with 4
// bytes each, row 2 starts at byte 2 * 4 * 4 = 32.
void GpuTexture::WriteRows(const Picture& picture, int first, int end) {
    const auto offset = static_cast<std::size_t>(first) * picture.width * picture.BytesPerPixel();
    BindForChange();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, picture.width, end - first, FormatOf(picture.format).channels,
                    GL_UNSIGNED_BYTE, picture.pixels.data() + offset);
    // Rebuilds the smaller levels on each call, even for a single row.
    if (hasMipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuTexture::Bind(int unit, const Sampling& sampling) {
    // Sampling belongs to the texture, not to the unit: binding it again with other settings
    // changes it on every unit. It starts empty, so the first Bind sets the parameters.
    if (sampling_ != sampling) {
        sampling_ = sampling;
        const GLenum filter = sampling.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        BindForChange();
        SetParameter(GL_TEXTURE_MAG_FILTER, filter);
        SetParameter(GL_TEXTURE_MIN_FILTER, hasMipmaps_ ? Gl::Translate(kMipmapFilters, sampling.filter) : filter);
        SetParameter(GL_TEXTURE_WRAP_S, Gl::Translate(kWrapModes, sampling.wrap));
        SetParameter(GL_TEXTURE_WRAP_T, Gl::Translate(kWrapModes, sampling.wrap));
    }
    if (std::exchange(Gl::bound.textures[unit], name_) == name_) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name_);
}

GpuTarget::GpuTarget(int width, int height, Buffers buffers, int samples)
    : width_(width), height_(height), buffers_(buffers) {
    const bool hasColor = buffers != Buffers::Depth;
    if (hasColor) {
        texture_.emplace(width, height, TextureFormat::RGBA32, false);
    } else {
        texture_.emplace(width, height);
    }
    // Runs on the error path too, after Delete.
    const ScopeExit restore(RestoreFramebuffer);
    framebuffer_ = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, hasColor ? GL_COLOR_ATTACHMENT0 : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                           texture_->name_, 0);

    samples = hasColor ? SupportedSamples(samples) : 0;
    // Draws then go into this second framebuffer, and the one with the texture only receives the
    // resolved colours.
    if (samples > 0) {
        multisampled_ = BindNewFramebuffer();
        colorBuffer_ = AttachNewBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    }
    // This attaches to the framebuffer bound last, the one that draws go into, with the same
    // sample count as its colours.
    if (buffers == Buffers::ColorAndDepth) {
        depthBuffer_ = AttachNewBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, width, height, samples);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Delete();
        throw Error(Format("The graphics device cannot draw into {0} by {1} pixels", width, height));
    }
    ++Gpu::counters.targetsCreated;
    ++Gpu::counters.objectsHeld;
}

GpuTarget::~GpuTarget() {
    --Gpu::counters.objectsHeld;
    if (Gpu::IsRunning()) Delete();
}

void GpuTarget::Delete() {
    // GL falls back to framebuffer 0 when the bound one is deleted. Names that are still 0 are
    // ignored below.
    if (Gl::bound.framebuffer == DrawFramebuffer()) Gl::bound.framebuffer = 0;
    for (const GLuint name : {framebuffer_, multisampled_}) glDeleteFramebuffers(1, &name);
    for (const GLuint name : {colorBuffer_, depthBuffer_}) glDeleteRenderbuffers(1, &name);
}

void GpuTarget::ClearIfNeeded() {
    if (!std::exchange(needsClear_, false)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
    Gpu::Clear(Color::clear, true);
    // With multisampling, the texture does not show the clear until it is resolved.
    needsResolve_ = true;
    RestoreFramebuffer();
}

void GpuTarget::Bind(int x, int y, int width, int height) {
    if (std::exchange(Gl::bound.framebuffer, DrawFramebuffer()) != DrawFramebuffer()) RestoreFramebuffer();
    // Comes after the new framebuffer is recorded, so that the restore inside returns to this
    // target.
    ClearIfNeeded();
    glViewport(x, y, std::max(width, 0), std::max(height, 0));
    needsResolve_ = true;
    // With multisampling, draws go into a renderbuffer, so the texture itself is not being drawn
    // into.
    drawnTexture = multisampled_ ? nullptr : &*texture_;
}

bool GpuTarget::IsBound(const GpuTexture& texture) {
    return drawnTexture == &texture;
}

GpuTexture& GpuTarget::Resolved() {
    ClearIfNeeded();
    // While the target is still bound, more draws can follow without another Bind, so the flag
    // stays set. Otherwise one resolve is enough until the next Bind or clear.
    if (multisampled_ && std::exchange(needsResolve_, Gl::bound.framebuffer == multisampled_)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        RestoreFramebuffer();
    }
    return *texture_;
}

Picture GpuTarget::Read() {
    if (buffers_ == Buffers::Depth) throw Error("A depth texture has no pixels to read");
    Resolved();
    // Provides the width * height * 4 bytes that glReadPixels fills, starting with the bottom row.
    Picture picture = Picture::Filled(width_, height_, TextureFormat::RGBA32, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    RestoreFramebuffer();
    return picture;
}

void GpuTarget::Present(int windowWidth, int windowHeight) {
    // The blit below reads the framebuffer with the texture, which lacks the latest draws until
    // they are resolved.
    Resolved();
    Gpu::SetState({});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    RestoreFramebuffer();
}

}  // namespace Vessa
