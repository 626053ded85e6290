#pragma once

#include "engine/Vocabulary.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/graphics/Image.h"

/// Shows sprites one after the other on its object's image, which keeps its own until the first step.
class FrameSprite : public Component {
public:
    void Play() { isPlaying = true; }
    void Pause() { isPlaying = false; }
    void Stop();
    void Reset();

    std::vector<Ref<Sprite>> frames;
    /// A negative one starts at the last frame, and still steps forward.
    float framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    /// At the start; with `EnablePlay`, also from the beginning whenever it is enabled.
    bool AutoPlay = false;
    bool EnablePlay = false;
    /// Multiplies the rate, over a pass from 0 to 1.
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 1);
    /// At the end of each pass.
    Event<> FinishEvent;

    static void Describe(Type<FrameSprite>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { Pause(); }
    void OnFrame() override;

    int FrameCount() const { return static_cast<int>(frames.size()); }
    void Step(double now);

    Ref<Image> image;
    int currentFrameIndex = 0;
    double timer = 0;
    bool isPlaying = false;
};
