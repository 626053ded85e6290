#pragma once

#include "engine/pipeline/DrawObjectsPass.h"

namespace Vessa {

/// Makes the picture of a stack of cameras: for each, shadows, opaque things, the sky, transparent things and
/// post-processing, with the features' passes in between. Derive from it to change how the frames are set up and end.
class ForwardRenderer {
public:
    ForwardRenderer() = default;
    ForwardRenderer(const ForwardRenderer&) = delete;
    virtual ~ForwardRenderer() = default;

    std::vector<Ref<RenderFeature>> features;

    /// The tags of the passes that a shader has for cameras to draw.
    static std::span<const PropertyId> DefaultTags();
    /// Those that this renderer draws.
    virtual std::span<const PropertyId> Tags() const { return DefaultTags(); }
    /// What a camera without a `CameraData` is given.
    virtual const TypeInfo& CameraDataType() const;

    /// Has the features created anew before the next picture.
    void Invalidate() { isValid_ = false; }

    /// Runs once, in the next camera's frame.
    void Enqueue(RenderPass pass) { enqueued_.push_back(std::move(pass)); }

    /// `stack` is a base camera and its overlays.
    void Render(std::span<const Ref<Camera>> stack, const Ref<RenderTexture>& destination, bool isForScreen);

protected:
    /// May change the options that the frame took from its camera.
    virtual void Configure(CameraFrame& /*frame*/) {}
    /// Adds what follows a camera's own passes. Here: the last camera's picture is copied to the destination.
    virtual void AddFinalPasses(std::vector<RenderPass>& passes, const CameraFrame& frame);

private:
    void CreateFeatures();
    void ReadOptions(CameraFrame& frame);
    void AddOwnPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) const;
    void RenderCamera(CameraFrame& frame);

    DrawObjectsPass opaqueObjects_{true, RenderPassEvent::BeforeRenderingOpaques};
    DrawObjectsPass transparentObjects_{false, RenderPassEvent::BeforeRenderingTransparents};
    bool isValid_ = false;
    std::vector<RenderPass> enqueued_;
    DrawList draws_;
};

}  // namespace Vessa
