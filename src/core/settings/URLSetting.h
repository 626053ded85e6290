#pragma once

#include <string>

#include "engine/platform/Application.h"

/// Server addresses by role. Each is empty until it is set.
class URLSetting {
public:
    static std::string START_UP_URL() { return "https://" + Vessa::Application::Setting("startUpHost") + "/startup"; }

    /// The content server's folder for this build; the hot update sets it.
    static inline std::string SERVER_RESOURCE_URL;
    static inline std::string APP_DOWNLOAD_URL;
    static inline std::string LOGIN_URL;
    /// Where the error report goes.
    static inline std::string REPORT_ERROR_URL;
    static inline std::string SERVER_LIST_URL;
    /// The notice that the hot update fetches after an update.
    static inline std::string NOTICE_URL;
};
