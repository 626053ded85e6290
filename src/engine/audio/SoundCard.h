#pragma once

namespace Vessa::SoundCard {

// Whether there is a device worth opening. Trying one that is not there makes the driver write to the standard error.
bool CanPlay();
bool CanRecord();

}  // namespace Vessa::SoundCard
