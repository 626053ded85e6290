/*
 * Registers `SoundData` for scripts and templates, which can build one empty or from a clip name
 * alone; the constructor's defaults fill the rest.
 */
#include "world/sound/SoundData.h"

#include "engine/reflect/Type.h"

void SoundData::Describe(Type<SoundData>& type) {
    type.Constructor<>()
        .Constructor<std::string>()
        .Field("ClipName", &SoundData::ClipName, Stored | Script)
        .Field("Speed", &SoundData::Speed, Stored | Script)
        .Field("DelayTime", &SoundData::DelayTime, Stored | Script)
        .Field("WeakMusicFactor", &SoundData::WeakMusicFactor, Stored | Script)
        .Field("SyncClip", &SoundData::SyncClip, Stored | Script);
}
