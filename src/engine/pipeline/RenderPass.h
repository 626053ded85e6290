#pragma once

#include "engine/pipeline/CameraData.h"
#include "engine/pipeline/Painter.h"
#include "engine/render/RenderTexture.h"

namespace Vessa {

/// When a pass runs in a camera's frame. Any number in between serves too.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingPrePasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

/// One camera's turn in the making of a picture.
struct CameraFrame {
    Camera& camera;
    /// May be empty.
    Ref<CameraData> data;
    /// Its place in its stack.
    bool isBase = true;
    bool isLast = true;

    /// Where the stack's picture goes in the end, and into what share of that.
    Ref<RenderTexture> destination;
    Rect viewport;
    bool isForScreen = false;

    /// What a base camera draws into is made to this.
    RenderTextureDescriptor descriptor;
    bool postProcessing = false;
    bool postProcessingKeepsAlpha = false;
    bool shadows = true;

    /// The picture so far; the destination itself when nothing needs to come between. A pass may replace it.
    Ref<RenderTexture> color;
    View view;
    const DrawList* draws = nullptr;
    const Lighting* lighting = nullptr;
    std::vector<TemporaryTexture>* temporaries = nullptr;

    /// It goes back to the pool when the stack's picture is done.
    Ref<RenderTexture> Temporary(const RenderTextureDescriptor& wanted) const {
        return temporaries->emplace_back(wanted).Get();
    }
    /// Draws some of the camera's opaque or transparent items into the picture.
    void Paint(std::span<const DrawList::Item> items, PaintOptions options) const;
};

/// A step in a camera's frame. Passes of one event run in the order in which they were added.
struct RenderPass {
    RenderPassEvent event;
    std::function<void(CameraFrame&)> execute;
};

/// Adds passes to the frames of every camera, while it is in the renderer's list.
class RenderFeature : public Object {
public:
    bool isActive = true;

    /// Runs before the first frame, and again whenever the renderer is rebuilt.
    virtual void Create() {}
    /// `frame` has its options, but no picture or draws yet.
    virtual void AddPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) = 0;
};

}  // namespace Vessa
