#pragma once

#include "engine/Vocabulary.h"
#include "engine/tween/Tween.h"

namespace UITween {

/// The events and the commands of a tween component. An event is raised only while its flag is set.
class ABSAnimationComponent : public Component {
public:
    UpdateType updateType = UpdateType::Normal;
    bool hasOnEnable = false, hasOnStart = false, hasOnPlay = false, hasOnUpdate = false, hasOnComplete = false,
         hasOnTweenCreated = false;
    Event<> onEnable, onStart, onPlay, onUpdate, onComplete, onTweenCreated;

    virtual void DOPlay() = 0;
    virtual void DOPlayBackwards() = 0;
    virtual void DOPlayForward() = 0;
    virtual void DOPause() = 0;
    virtual void DORestart(bool fromHere) = 0;
    virtual void DOComplete() = 0;
    virtual void DOKill() = 0;
    virtual void DORewind() = 0;

    static void Describe(Type<ABSAnimationComponent>& type);

protected:
    /// Has the tween raise the events whose flags are set, and clears the others.
    void ConnectEvents(Tween& tween);
};

}  // namespace UITween
