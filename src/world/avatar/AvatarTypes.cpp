/*
 * Registers the two avatar components and the base they share for reflection.
 */
#include "world/avatar/AvatarTypes.h"

#include "engine/reflect/Type.h"
#include "world/avatar/CharacterAnimation.h"
#include "world/avatar/CharacterRIgidbody.h"

void RegisterAvatarTypes() {
    Register<AvatarControl, CharacterAnimation, CharacterRIgidbody>();
}
