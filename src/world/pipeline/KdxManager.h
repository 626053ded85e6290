#pragma once

#include "world/pipeline/KdxBaseCamera.h"
#include "world/pipeline/RendererManager.h"

/// Keeps the camera stack and the render features up to date, frame by frame.
class KdxManager : public Component {
public:
    static inline bool IsOpenBlur = false;

    KdxBaseCamera baseCamera;
    RendererManager rendererManager;

    /// Made on first use, on an object of its own that outlives scene loads.
    static KdxManager& GetInstance();

private:
    void OnCreate() override { current = this; }
    void OnFrame() override;

    static inline Ref<KdxManager> current;
};
