#pragma once

#include "engine/render/Camera.h"

namespace Vessa {

enum class CameraRenderType { Base, Overlay };

/// The renderer's options for the camera beside it. Every camera gets one when it is created, unless it has one.
class CameraData : public Component {
public:
    /// An overlay camera draws only as part of a base camera's stack: over its picture, with a fresh depth buffer. A
    /// camera with a target texture always draws by itself.
    CameraRenderType renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> cameraStack;
    bool renderPostProcessing = false;
    bool renderShadows = true;

    static void Describe(Type<CameraData>& type);
};

}  // namespace Vessa
