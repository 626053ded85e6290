/*
 * Links a tween's callbacks to a component's events and describes the shared fields and commands
 * to the type system. ConnectEvents covers start, play, update and completion; the enable and
 * tween-created events are left to the derived class to raise. The flags are read only at the time
 * of connecting, so a flag changed later has no effect on a tween already connected.
 */
#include "ui/tweens/ABSAnimationComponent.h"

#include "engine/reflect/Type.h"

namespace UITween {

void ABSAnimationComponent::ConnectEvents(Tween& tween) {
    const auto connect = [this](bool wanted, Event<>& event) -> Action {
        if (wanted) return {this, [&event] { event.Raise(); }};
        // An unset flag also drops the event's handlers, and setting the flag later does not bring
        // them back. The null action leaves the tween with nothing to call.
        event.Clear();
        return nullptr;
    };
    tween.OnStart(connect(hasOnStart, onStart))
        .OnPlay(connect(hasOnPlay, onPlay))
        .OnUpdate(connect(hasOnUpdate, onUpdate))
        .OnComplete(connect(hasOnComplete, onComplete));
}

void ABSAnimationComponent::Describe(Type<ABSAnimationComponent>& type) {
    using Self = ABSAnimationComponent;
    // The closing default belongs to DORestart, the only command with a parameter: called without
    // an argument, it gets false.
    type.Field("updateType", &Self::updateType, Stored | Script)
        .Field("hasOnEnable", &Self::hasOnEnable, Stored | Script)
        .Field("hasOnStart", &Self::hasOnStart, Stored | Script)
        .Field("hasOnPlay", &Self::hasOnPlay, Stored | Script)
        .Field("hasOnUpdate", &Self::hasOnUpdate, Stored | Script)
        .Field("hasOnComplete", &Self::hasOnComplete, Stored | Script)
        .Field("hasOnTweenCreated", &Self::hasOnTweenCreated, Stored | Script)
        .Field("onEnable", &Self::onEnable, Stored | Script)
        .Field("onStart", &Self::onStart, Stored | Script)
        .Field("onPlay", &Self::onPlay, Stored | Script)
        .Field("onUpdate", &Self::onUpdate, Stored | Script)
        .Field("onComplete", &Self::onComplete, Stored | Script)
        .Field("onTweenCreated", &Self::onTweenCreated, Stored | Script)
        .Method("DOPlay", &Self::DOPlay, Script | Message)
        .Method("DOPlayBackwards", &Self::DOPlayBackwards, Script | Message)
        .Method("DOPlayForward", &Self::DOPlayForward, Script | Message)
        .Method("DOPause", &Self::DOPause, Script | Message)
        .Method("DOComplete", &Self::DOComplete, Script | Message)
        .Method("DOKill", &Self::DOKill, Script | Message)
        .Method("DORewind", &Self::DORewind, Script | Message)
        .Method("DORestart", &Self::DORestart, Script | Message)
        .Defaults(false);
}

}  // namespace UITween
