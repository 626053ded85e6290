/*
 * Describes how a draw blends, tests and masks its pixels, as plain values that compare member by
 * member. Gpu::SetState uses these comparisons to send only the parts that changed. The enum
 * values also serve as indexes into the tables in Gpu.cpp, so both must keep the same order.
 */
#pragma once

namespace Vessa {

// Materials store these as numbers, so the values never change.
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};
// Disabled and Always both let every pixel pass; for the stencil, Disabled also turns the test
// off.
enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};
enum class CullMode { Off, Front, Back };

struct DepthState {
    CompareFunction compare = CompareFunction::LessEqual;
    bool write = true;

    bool operator==(const DepthState&) const = default;
};

struct StencilState {
    int reference = 0;
    CompareFunction compare = CompareFunction::Disabled;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
    StencilOp depthFail = StencilOp::Keep;
    int readMask = 255;
    int writeMask = 255;

    bool operator==(const StencilState&) const = default;
};

// The defaults compute source * 1 + destination * 0, which simply replaces the pixel, so Gpu turns
// blending off for them.
struct BlendState {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::Zero;
    BlendFactor sourceAlpha = BlendFactor::One;
    BlendFactor destinationAlpha = BlendFactor::Zero;

    bool operator==(const BlendState&) const = default;
};

/// How triangles become pixels. Front faces wind clockwise.
struct DrawState {
    /// Bits of `colorMask`.
    static constexpr int kAlpha = 1, kBlue = 2, kGreen = 4, kRed = 8, kAllChannels = 15;

    BlendState blend;
    DepthState depth;
    StencilState stencil;
    CullMode cull = CullMode::Back;
    // A mask of 14, which is 8 + 4 + 2, writes the colors and leaves alpha alone.
    int colorMask = kAllChannels;

    bool operator==(const DrawState&) const = default;
};

}  // namespace Vessa
