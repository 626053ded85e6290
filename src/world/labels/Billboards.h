#pragma once

#include "core/singleton/IEffectManager.h"

/// Takes the main camera's rotation, late in each frame.
class BubbleFollow : public Component {
    void OnLateFrame() override;
};

/// Looks at the main camera, upside down; the content is modelled for that.
class LookAtCamera : public Component {
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns every `LookAtCamera` in one loop.
class LookAtCameraManager : public IEffectManager<LookAtCameraManager, LookAtCamera> {
    void OnFrame() override;

    Ref<Transform> _maniCameraTransform;
};
