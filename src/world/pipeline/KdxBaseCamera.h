#pragma once

#include "engine/Vocabulary.h"

class KdxCameraData;

/// Builds the camera stack: the main camera first, then the others by depth. The first that draws to the screen is the
/// base, and the rest are its overlays.
class KdxBaseCamera : public Shared {
public:
    /// Registers a camera, or takes it out, and rebuilds the stack.
    static void RefreshCamera(KdxCameraData& data, bool enable);

    /// Rebuilds the stack if a camera has come, gone or changed its place.
    void Update();

private:
    void Refresh(KdxCameraData& data, bool enable);
    void Rebuild();

    static inline Ref<KdxBaseCamera> current;

    std::vector<Ref<KdxCameraData>> CameraDataList;
};
