#pragma once

class AppSetting {
public:
    /// The launch's first step. If the last run left the clean marker, the persistent data goes before anything reads
    /// it.
    static void ApplySetting();
};
