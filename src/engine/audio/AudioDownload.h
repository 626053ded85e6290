#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/frame/Sequence.h"

namespace Vessa {

/// A sound fetched from the web and decoded off the main thread.
///
///     AudioDownload download;
///     co_await download.Fetch(url);
struct AudioDownload {
    /// Named like the file, less its extension. Empty after a failure.
    Ref<AudioClip> clip;
    /// The network failed, the server answered with an error status, or what it sent is no sound.
    std::string error;

    /// Stopping the sequence drops the request.
    Sequence Fetch(std::string url);
};

}  // namespace Vessa
