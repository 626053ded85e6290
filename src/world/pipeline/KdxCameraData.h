#pragma once

#include "engine/Vocabulary.h"
#include "engine/pipeline/CameraData.h"

/// The module's options for a camera. While it is enabled, the camera takes its place in the one stack by itself.
class KdxCameraData : public CameraData {
public:
    /// Orders the cameras after the main one, lowest first.
    int m_Depth = 0;
    /// Post-processing keeps the picture's alpha.
    bool finalPostAlpha = false;
    bool IsUICamera = false;
    /// From 1 up: the width to draw at. The last UI camera's is also the UI's width.
    int targetScreenWidth = 0;
    /// It takes part in the stack.
    bool CameraEnabled = false;

    /// Added when the camera has none.
    static KdxCameraData& Of(Camera& camera);

    int depth() const { return m_Depth; }
    const Ref<Camera>& GetCamera();
    void AddCamera(const Ref<Camera>& camera) { cameraStack.push_back(camera); }

    static void Describe(Type<KdxCameraData>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Camera> camera_;
};
