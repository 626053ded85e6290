/*
 * Registers the animation event components and the clip search for reflection; a further type
 * would join this list.
 */
#include "world/animation/AnimationEventTypes.h"

#include "engine/reflect/Type.h"
#include "world/animation/AnimatorListeners.h"
#include "world/animation/UnitAnimationEvent.h"

void RegisterAnimationEventTypes() {
    Register<UnitAnimationManager, UnitAnimationEvent, AnimatorEventListener, AnimatorStateListener,
             RuntimeAnimatorControllerExtend>();
}
