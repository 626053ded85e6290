#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Camera.h"

/// Tells the scripts which red dot its object is.
class RedDotMarker : public Component {
public:
    std::int64_t ID = 0;

    static void Describe(Type<RedDotMarker>& type);
};

/// Raises its events when a page's animation events say so.
class UIBaseAnimation : public Component {
public:
    void OnPageOpend() { onOpen.Raise(); }
    void OnPageClosed() { onClose.Raise(); }

    Event<> onOpen;
    Event<> onClose;

    static void Describe(Type<UIBaseAnimation>& type);
};

class UICameraBehaviour : public Component {
public:
    /// That of the object "UICamera"; empty when there is none.
    static Ref<Camera> UICamera();

    static void Describe(Type<UICameraBehaviour>& type);

private:
    static inline Ref<Camera> camera;
};

namespace UI {

/// Sets up its object's animator whenever it is enabled.
class AnimatorSupport : public Component {
public:
    /// Shows the state's first frame before anything is drawn.
    bool EnableFirstFrame = false;
    bool EnableSetSpeed = true;
    float PlaySpeed = 1;

    static void Describe(Type<AnimatorSupport>& type);

private:
    void OnEnable() override;
};

}  // namespace UI
