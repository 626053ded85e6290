#pragma once

namespace Vessa {

void RegisterAudioTypes();

}  // namespace Vessa
