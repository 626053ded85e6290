#pragma once

#include <unordered_set>

#include "packagefs/ini/IniFile.h"

namespace EngineAdapater {

/// Turns the tuning table into one value per key for this device. Scripts reach it through `TolvexApi`.
class Adapater {
public:
    using Listener = Callback<void(const std::string& key, int value)>;

    /// Made on first use, when it notes the screen's size.
    static Adapater& Instance();
    Adapater();

    /// Works the values out anew: the defaults, the memory class, the graphics device (which nothing overrides) and the
    /// quality level. Then it tells the listeners. A faulty table raises an `Error`, and nobody is told.
    void ApplySetting();

    /// Whether the parts of `pattern` between its "_" occur in the lower-case `name`, in their order.
    static bool MatchDevicesMode(std::string_view name, std::string_view pattern);

    std::optional<int> GetInt(std::string_view key) const;
    void SetValue(const std::string& key, int value);
    void Clear() { intDic.clear(); }
    void SettingGPUBySDK(int value);
    /// One line for each value.
    std::string GetConfigContent() const;

    /// Hears every value of every apply.
    void SetListener(Listener listener) { onListener = std::move(listener); }
    /// Hears the values that differ from those it last heard, and then "EventEnd".
    void SetChangedListener(Listener listener) { onChangedListener = std::move(listener); }

    IniFile config;
    bool isInit = false;
    /// The quality level; -1 lets the next apply take it from the defaults.
    int settingLevel = -1;
    const int defaultWidth;
    const int defaultHeight;

private:
    void SettingDefault();
    void SettingMemory();
    void SettingGPU();
    void SettingConfig();
    void Notify();

    bool ApplyDeviceModel(const std::string& name);
    void FindGpuType(const std::string& name);
    bool ApplyGpuType(const std::string& name);
    void ApplyGpuModel(const std::string& name);
    /// False for a section that is missing or empty.
    bool ApplyValue(std::string_view section, bool overrideValue);

    /// In the order in which the keys were first stored.
    std::vector<std::pair<std::string, int>> intDic;
    /// What the change listener last heard.
    StringMap<int> intDicOld;
    std::unordered_set<std::string> overrideHash;
    /// It stays when a later apply finds none.
    std::string gpuTpe;
    Listener onListener;
    Listener onChangedListener;
};

}  // namespace EngineAdapater
