#include "engine/audio/SoundCard.h"

#include <cstring>
#include <string_view>

#include <AL/alc.h>

namespace Vessa::SoundCard {
namespace {

/// It is listed whether or not a card stands behind it.
constexpr std::string_view kNominalDevice = "ALSA Default";

bool ListsADevice(ALCenum list) {
    // The names lie end to end, and an empty one comes last.
    for (const char* name = alcGetString(nullptr, list); name && *name; name += std::strlen(name) + 1) {
        if (name != kNominalDevice) return true;
    }
    return false;
}

}  // namespace

bool CanPlay() {
    return ListsADevice(ALC_ALL_DEVICES_SPECIFIER);
}

bool CanRecord() {
    return ListsADevice(ALC_CAPTURE_DEVICE_SPECIFIER);
}

}  // namespace Vessa::SoundCard
