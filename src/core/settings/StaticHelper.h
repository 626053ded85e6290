#pragma once

#include <string>

#include "engine/platform/Application.h"

class StaticHelper {
public:
    /// The cache of downloaded pictures, videos and posters. Installed apps have files under this spelling.
    static std::string folderPath() { return Vessa::Application::persistentDataPath + "/tmptextrue/"; }
};
