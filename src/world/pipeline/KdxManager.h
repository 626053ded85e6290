#pragma once

#include "world/pipeline/KdxBaseCamera.h"
#include "world/pipeline/RendererManager.h"

/// Keeps the camera stack and the render features up to date, frame by frame.
class KdxManager : public Component {
public:
    static inline bool IsOpenBlur = false;

    /// Scenes state it; the stack is kept up to date in any case.
    bool refreshCamera = true;

    KdxBaseCamera baseCamera;
    RendererManager rendererManager;

    /// Made on first use, on an object of its own that outlives scene loads.
    static KdxManager& GetInstance();

    static void Describe(Type<KdxManager>& type);

private:
    void OnCreate() override { current = this; }
    void OnFrame() override;

    static inline Ref<KdxManager> current;
};
