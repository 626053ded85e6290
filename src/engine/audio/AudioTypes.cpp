/*
 * Registers the audio types for reflection, and an importer for sound files that works in two
 * steps: the first decodes the content to a `Waveform`, the second wraps that in an `AudioClip`.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetImporters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void RegisterAudioTypes() {
    Register<AudioClip, AudioListener, AudioSource>();
    RegisterEnum<AudioRolloff>({{"Logarithmic", AudioRolloff::Logarithmic}, {"Linear", AudioRolloff::Linear}});
    AssetImporters::Add(
        {".wav", ".ogg", ".mp3"}, [](const AssetFile& file) { return Waveform::Decode(file.content); },
        [](Waveform&& sound, const AssetResolver&) { return AssetObjects{New<AudioClip>(std::move(sound))}; });
}

}  // namespace Vessa
