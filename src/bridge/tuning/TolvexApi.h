#pragma once

#include "engine/Vocabulary.h"

namespace EngineAdapater {

/// The device-tuning table as the scripts use it: they load or amend it, apply it, and act on its values. A value of 0
/// reads as absent.
class TolvexApi {
public:
    using Listener = Callback<void(const std::string& key, int value)>;

    static constexpr std::string_view fileName = "TolvexConfig.txt";

    /// The sections that the text names replace their namesakes. There are no values until the next apply.
    static void Init(ByteSpan text);
    /// False when there is no such file. The values stay.
    static bool InitFromFile(const std::string& filePath);
    static bool isInit();
    static void SetIsInit(bool loaded);

    // These count from the next apply.
    static void SetLevel(int level);
    static void Set(std::string_view section, std::string_view key, std::string_view value);

    /// A faulty table is logged.
    static void ApplySetting();

    static int Get(std::string_view key, int defaultValue = -1);
    static bool GetInt(std::string_view key, int& value);
    static bool IsEnabled(std::string_view key) { return Get(key, 0) != 0; }

    /// Draws at that width, but never wider than at the start; -1 goes back to that.
    static void SettingScreen(int screenWidth);
    /// At the table's "ScreenWidth".
    static void SettingScreen();

    /// Hears every value of every apply.
    static void SetListener(Listener listener);
    /// From now on each change goes to `listener`, then to the key's own listener, then, for a bound key, to `onLua`.
    static void SetChangedListener(Listener listener);
    static void RegisterListener(const std::string& key, Callback<void(int value)> listener);

    static void BindType(const std::string& key, int typeId);
    static bool GetType(std::string_view key, int& typeId);
    static bool GetType(int typeId, std::string& key);

    static void Describe(Type<TolvexApi>& type);

    static inline Callback<bool(int typeId, int value)> onLua;
    /// For the scripts' own use.
    static inline std::string GPUDevice = "GPUDevice";

private:
    static void OnChangedListener(const std::string& key, int value);
};

}  // namespace EngineAdapater

/// The launch step that loads the table from the packages. Applying it is left to the scripts.
struct TolvexApiInit {
    static constexpr std::string_view fileName = EngineAdapater::TolvexApi::fileName;

    /// Ends in its first step: the launch waits for it without losing a frame.
    static Sequence Init();
};
