/*
 * Steps through a list of sprites by time and puts each on the image of the same object. OnFrame
 * decides whether a step is due, and Step advances the index, raises the end event and sets the
 * sprite. The playing flag gates both, and the public calls, enabling and disabling change it.
 */
#include "ui/widgets/FrameSprite.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"

void FrameSprite::Stop() {
    Pause();
    Reset();
}

// Moves only the index; the image keeps its sprite until the next step.
void FrameSprite::Reset() {
    currentFrameIndex = framerate < 0 ? FrameCount() - 1 : 0;
}

void FrameSprite::OnStart() {
    image = GetComponent<Image>();
    isPlaying = AutoPlay;
}

// Without EnablePlay the flag stays as OnDisable left it, so the component stays paused until Play
// is called.
void FrameSprite::OnEnable() {
    if (!EnablePlay) return;
    if (AutoPlay) Reset();
    isPlaying = AutoPlay;
}

void FrameSprite::OnFrame() {
    // Also keeps the division by the frame count below from meeting a zero.
    if (frames.empty()) Pause();
    if (!isPlaying) return;
    const float rate =
        curve.Evaluate(static_cast<float>(currentFrameIndex) / static_cast<float>(FrameCount())) * framerate;
    const double now = ignoreTimeScale ? Time::PreciseUnscaledNow() : Time::PreciseNow();
    // At a rate of 20 a step is due after more than 0.05 seconds. A rate of 0 holds the frame, and
    // the sign does not matter here.
    if (rate != 0 && now - timer > std::abs(1 / rate)) Step(now);
}

void FrameSprite::Step(double now) {
    const int next = currentFrameIndex + 1;
    if (next >= FrameCount()) {
        // Raised before the index wraps. Without a loop the index and the image stay on the last
        // frame.
        FinishEvent.Raise();
        if (!loop) return Pause();
    }
    currentFrameIndex = static_cast<int>(Remainder(next, FrameCount()));
    // Time beyond the interval is dropped, so a slow frame still moves on by one sprite.
    timer = now;
    if (image) image->SetSprite(At(frames, currentFrameIndex));
}

void FrameSprite::Describe(Type<FrameSprite>& type) {
    using Self = FrameSprite;
    type.Field("frames", &Self::frames, Stored)
        .Field("framerate", &Self::framerate, Stored)
        .Field("ignoreTimeScale", &Self::ignoreTimeScale, Stored)
        .Field("loop", &Self::loop, Stored)
        .Field("AutoPlay", &Self::AutoPlay, Stored)
        .Field("EnablePlay", &Self::EnablePlay, Stored)
        .Field("curve", &Self::curve, Stored)
        .Field("FinishEvent", &Self::FinishEvent, Stored)
        .Method("Play", &Self::Play, Message)
        .Method("Pause", &Self::Pause, Message)
        .Method("Stop", &Self::Stop, Message)
        .Method("Reset", &Self::Reset, Message);
}
