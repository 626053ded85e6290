/*
 * Gives LoopType and UpdateType their string names, then registers Tween and its subclass
 * TweenSequence with the reflection system; Ease gets no names here.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"

namespace Vessa {

void RegisterTweenTypes() {
    RegisterEnum<LoopType>(
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    RegisterEnum<UpdateType>({{"Normal", UpdateType::Normal},
                              {"Late", UpdateType::Late},
                              {"Fixed", UpdateType::Fixed},
                              {"Manual", UpdateType::Manual}});
    Register<Tween, TweenSequence>();
}

}  // namespace Vessa
