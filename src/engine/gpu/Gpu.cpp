/*
 * Starts the GL context on first need and keeps its draw state and uniform buffers. SetState
 * compares the wanted state with a copy of the last one and calls GL only for the differences. The
 * copy must stay true to the context, so code that changes these states directly would make later
 * calls skip changes that are needed.
 */
#include "engine/gpu/Gpu.h"

#include <utility>

#include "engine/frame/FrameLoop.h"
#include "engine/gpu/Gl.h"
#include "engine/window/Window.h"

namespace Vessa {
namespace {

// Indexed by the enum's value: SrcAlpha is 5 and finds GL_SRC_ALPHA.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
// The first entry serves Disabled, and also values outside the table.
constexpr GLenum kComparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

bool isRunning = false;
DrawState applied;
bool isMirrored = false;
GLuint blockBuffers[std::size(Gpu::kBlockNames)];

void Enable(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void Apply(const BlendState& blend) {
    Enable(GL_BLEND, blend != BlendState());
    glBlendFuncSeparate(Gl::Translate(kBlendFactors, blend.source), Gl::Translate(kBlendFactors, blend.destination),
                        Gl::Translate(kBlendFactors, blend.sourceAlpha),
                        Gl::Translate(kBlendFactors, blend.destinationAlpha));
}

void Apply(const DepthState& depth) {
    const GLenum compare = Gl::Translate(kComparisons, depth.compare);
    // GL writes no depth while the test is off. A state that always passes but writes depth
    // therefore needs the test on.
    Enable(GL_DEPTH_TEST, compare != GL_ALWAYS || depth.write);
    glDepthFunc(compare);
    glDepthMask(depth.write);
}

void Apply(const StencilState& stencil) {
    Enable(GL_STENCIL_TEST, stencil.compare != CompareFunction::Disabled);
    glStencilFunc(Gl::Translate(kComparisons, stencil.compare), stencil.reference,
                  static_cast<GLuint>(stencil.readMask));
    // GL takes the operations in the order stencil fail, depth fail, pass, unlike the order of the
    // struct's members.
    glStencilOp(Gl::Translate(kStencilOps, stencil.fail), Gl::Translate(kStencilOps, stencil.depthFail),
                Gl::Translate(kStencilOps, stencil.pass));
    glStencilMask(static_cast<GLuint>(stencil.writeMask));
}

void Apply(CullMode cull) {
    Enable(GL_CULL_FACE, cull != CullMode::Off);
    glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
}

void ApplyColorMask(int mask) {
    glColorMask((mask & DrawState::kRed) != 0, (mask & DrawState::kGreen) != 0, (mask & DrawState::kBlue) != 0,
                (mask & DrawState::kAlpha) != 0);
}

}  // namespace

Gpu::Counters Gpu::counters;

void Gpu::Start() {
    if (isRunning) return;
    Window::CreateContext();
    // Must be set before the SetBlock calls below, because SetBlock calls Start again and would
    // recurse without end.
    isRunning = true;
    FrameLoop::AtShutdown([] {
        // Comes before the flag is cleared, since Finish does nothing once isRunning is false.
        Finish();
        isRunning = false;
    });

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glFrontFace(GL_CW);
    // A new context has depth test and culling off, which differs from a default DrawState.
    // Blending, stencil and color mask already start out with the same effect as the defaults.
    Apply(applied.depth);
    Apply(applied.cull);
    // What a program reads where a mesh lacks the attribute.
    glVertexAttrib3f(Gl::kNormal, 0, 1, 0);
    glVertexAttrib4f(Gl::kColor, 1, 1, 1, 1);
    glGenBuffers(std::size(blockBuffers), blockBuffers);
    // Gives both blocks defined contents of full size, for a program that draws before real data
    // is set.
    const Bytes zeros(kMaxBlockSize);
    for (const Block block : {Block::View, Block::Lighting}) SetBlock(block, zeros.data(), zeros.size());
}

bool Gpu::IsRunning() {
    return isRunning;
}

void Gpu::SetState(const DrawState& state, bool mirrored) {
    // Mirroring reverses the winding of triangles on screen, so the front face is switched to keep
    // culling the same side.
    if (mirrored != std::exchange(isMirrored, mirrored)) glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (state.blend != applied.blend) Apply(state.blend);
    if (state.depth != applied.depth) Apply(state.depth);
    if (state.stencil != applied.stencil) Apply(state.stencil);
    if (state.cull != applied.cull) Apply(state.cull);
    if (state.colorMask != applied.colorMask) ApplyColorMask(state.colorMask);
    applied = state;
}

void Gpu::SetBlock(Block block, const void* data, std::size_t size) {
    Start();
    const auto index = static_cast<GLuint>(block);
    glBindBufferBase(GL_UNIFORM_BUFFER, index, blockBuffers[index]);
    // Replaces the whole storage, so draws already issued keep the data they were given.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(size), data, GL_STREAM_DRAW);
}

void Gpu::Clear(std::optional<Color> color, bool depthAndStencil) {
    if (!color && !depthAndStencil) return;
    const DrawState before = applied;
    // The default state opens all masks: color 15, depth write on, stencil 255. The state from
    // before is put back after the clear.
    SetState({}, isMirrored);  // The write masks hold for a clear too.
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depthAndStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    SetState(before, isMirrored);
}

void Gpu::Finish() {
    // Without a context there is nothing to wait for, and GL must not be called.
    if (isRunning) glFinish();
}

unsigned Gpu::TakeError() {
    // Reading an error also clears it, so a second call does not report the same one again.
    return isRunning ? glGetError() : GL_NO_ERROR;
}

}  // namespace Vessa
