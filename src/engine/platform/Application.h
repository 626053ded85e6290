#pragma once

#include <string>
#include <string_view>

namespace Vessa {

template <class T>
class Type;

/// What the host tells the module about its surroundings. The host, or a test, sets it before the first frame.
class Application {
public:
    /// Where the module may keep files. It can be wiped at any launch.
    static inline std::string persistentDataPath;
    /// The installed app: its zip file, or the folder that stands for it.
    static inline std::string dataPath;
    /// The app's read-only files: a folder, or "jar:file://<zip>!/assets" for those inside the zip.
    static inline std::string streamingAssetsPath;
    /// Frames a second that the host aims for; 0 or less leaves it the choice.
    static inline int targetFrameRate = -1;

    /// A deployment setting such as "objectStorage"; empty when it was not given.
    static std::string Setting(std::string_view key);
    static void SetSetting(std::string key, std::string value);

    /// Asks the host to end the run after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool IsQuitRequested() { return quitRequested_; }

    static void Describe(Type<Application>& type);

private:
    static inline bool quitRequested_ = false;
};

}  // namespace Vessa
