/*
 * Registers the pipeline's types and the names of their enum values for reflection. Each enum is
 * listed by hand as pairs of name and value, so a value added to an enum has no name here until it
 * is added to its list too.
 */
#include "engine/pipeline/PipelineTypes.h"

#include "engine/pipeline/DrawObjectsPass.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void RegisterPipelineTypes() {
    Register<CameraData>();
    // RenderFeature has a pure virtual AddPasses and cannot be instantiated, so it is registered
    // with nullptr, unlike its neighbours.
    Register<RenderFeature>(nullptr);
    Register<DrawObjectsPass>();
    // An Overlay camera is drawn as part of a base camera's stack, unless it has a target texture,
    // which makes it a base after all.
    RegisterEnum<CameraRenderType>({{"Base", CameraRenderType::Base}, {"Overlay", CameraRenderType::Overlay}});
    // Only the named points are listed. An event may also lie between them, such as 275 between
    // BeforeRenderingOpaques (250) and AfterRenderingOpaques (300), and has no name here.
    RegisterEnum<RenderPassEvent>({{"BeforeRendering", RenderPassEvent::BeforeRendering},
                                   {"BeforeRenderingPrePasses", RenderPassEvent::BeforeRenderingPrePasses},
                                   {"AfterRenderingPrePasses", RenderPassEvent::AfterRenderingPrePasses},
                                   {"BeforeRenderingOpaques", RenderPassEvent::BeforeRenderingOpaques},
                                   {"AfterRenderingOpaques", RenderPassEvent::AfterRenderingOpaques},
                                   {"BeforeRenderingSkybox", RenderPassEvent::BeforeRenderingSkybox},
                                   {"AfterRenderingSkybox", RenderPassEvent::AfterRenderingSkybox},
                                   {"BeforeRenderingTransparents", RenderPassEvent::BeforeRenderingTransparents},
                                   {"AfterRenderingTransparents", RenderPassEvent::AfterRenderingTransparents},
                                   {"BeforeRenderingPostProcessing", RenderPassEvent::BeforeRenderingPostProcessing},
                                   {"AfterRenderingPostProcessing", RenderPassEvent::AfterRenderingPostProcessing},
                                   {"AfterRendering", RenderPassEvent::AfterRendering}});
    // OneMinusSrcAlpha scales by what the source leaves uncovered: 0.25 for a source alpha of
    // 0.75.
    RegisterEnum<BlendFactor>({{"Zero", BlendFactor::Zero},
                               {"One", BlendFactor::One},
                               {"DstColor", BlendFactor::DstColor},
                               {"SrcColor", BlendFactor::SrcColor},
                               {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
                               {"SrcAlpha", BlendFactor::SrcAlpha},
                               {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
                               {"DstAlpha", BlendFactor::DstAlpha},
                               {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
                               {"SrcAlphaSaturate", BlendFactor::SrcAlphaSaturate},
                               {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha}});
    // Each says when a new value passes against the stored one: LessEqual lets a depth of 0.5 pass
    // over a stored 0.5, Less does not.
    RegisterEnum<CompareFunction>({{"Disabled", CompareFunction::Disabled},
                                   {"Never", CompareFunction::Never},
                                   {"Less", CompareFunction::Less},
                                   {"Equal", CompareFunction::Equal},
                                   {"LessEqual", CompareFunction::LessEqual},
                                   {"Greater", CompareFunction::Greater},
                                   {"NotEqual", CompareFunction::NotEqual},
                                   {"GreaterEqual", CompareFunction::GreaterEqual},
                                   {"Always", CompareFunction::Always}});
    // Saturate and Wrap differ only at the ends of the range: in an 8-bit stencil, 255 stays 255
    // with IncrementSaturate and becomes 0 with IncrementWrap.
    RegisterEnum<StencilOp>({{"Keep", StencilOp::Keep},
                             {"Zero", StencilOp::Zero},
                             {"Replace", StencilOp::Replace},
                             {"IncrementSaturate", StencilOp::IncrementSaturate},
                             {"DecrementSaturate", StencilOp::DecrementSaturate},
                             {"Invert", StencilOp::Invert},
                             {"IncrementWrap", StencilOp::IncrementWrap},
                             {"DecrementWrap", StencilOp::DecrementWrap}});
    // The value names the side that is dropped: Back keeps the front faces, and Off draws both.
    RegisterEnum<CullMode>({{"Off", CullMode::Off}, {"Front", CullMode::Front}, {"Back", CullMode::Back}});
}

}  // namespace Vessa
