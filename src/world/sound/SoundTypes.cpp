/*
 * Enters the sound classes and the named values of `SoundType` in the reflection registry, all
 * through one function.
 */
#include "world/sound/SoundTypes.h"

#include "engine/reflect/Type.h"
#include "world/sound/InputSoundDataConfig.h"
#include "world/sound/SoundComponents.h"
#include "world/sound/SoundController.h"
#include "world/sound/ZRBoomDataManager.h"

void RegisterSoundTypes() {
    Register<AudioSourceSupport, InputSoundDataConfig, SoundController, SoundData, SoundPlayer,
             Common::Activity::ZRBoomDataManager>();
    RegisterEnum<SoundType>({{"Once", SoundType::Once}, {"Loop", SoundType::Loop}});
}
