#pragma once

#include <string>

#include "engine/base/Format.h"
#include "engine/net/Uri.h"
#include "engine/platform/Application.h"

/// Where the content storage keeps a downloadable clip. The name may hold blanks and any script's letters.
inline std::string SoundUrl(std::string_view folder, std::string_view clipName) {
    const std::string storage = Vessa::Application::Setting("objectStorage");
    return Vessa::Format("{0}/webresource/Sounds/{1}/{2}", storage, folder, Vessa::Uri::EscapePath(clipName));
}
