#pragma once

#include <memory>

#include "engine/Vocabulary.h"
#include "engine/window/Screen.h"

/// The host platform's knowledge of the notch. Either call may raise an exception.
class NotchPlugin {
public:
    /// A size travels as one number: its x times this, plus its y, in pixels.
    static constexpr int kPacking = 1000;

    /// Set by a host that has one.
    static inline std::unique_ptr<NotchPlugin> installed;

    virtual ~NotchPlugin() = default;

    virtual void init() {}
    virtual int getNotchSize() = 0;
};

/// Measures the screen's notch in canvas units, once, when it starts. It sits beside the UI's canvas scaler.
class NotchHelper : public Component {
public:
    static inline Ref<NotchHelper> Instance;
    static inline Event<ScreenOrientation> OnOrientationChangeEvent;

    static inline Vector2 CanvasSize;
    static inline Vector2 NotchSizePixel;
    static inline Vector2 NotchSizeCanvas;
    /// Left in x, right in y, bottom in w.
    static inline Vector4 SafeAreaPaddingCanvas;

    static void SetScreenSafeArea(float x, float y, float z, float w) { SafeAreaPaddingCanvas = {x, y, z, w}; }
    float NotchHeight() const { return SafeAreaPaddingCanvas.x; }

    /// The host's message: "3" is landscape-right, anything else landscape-left.
    void DidReceiveOrientationChange(std::string_view result);

    static void Describe(Type<NotchHelper>& type);

    /// The share of the canvas that is kept clear on a wide screen that reports no notch.
    float defaultOffsetRate = 0.05f;

protected:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
};
