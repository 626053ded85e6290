#include "bridge/tuning/Adapater.h"

#include <algorithm>
#include <regex>

#include "bridge/tuning/Devices.h"
#include "core/logging/Logger.h"
#include "engine/base/Immortal.h"
#include "engine/window/Screen.h"

namespace EngineAdapater {
namespace {

constexpr char kSettingLevel[] = "SettingLevel";
constexpr char kGpuLevel[] = "GPULevel";
/// The matcher recurses once per character.
constexpr std::size_t kLongestMatchedName = 256;

std::string TextOf(const IniValue& value) {
    return value.Value.value_or("");
}

std::string EscapedForRegex(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        if (HasPart(R"(\^$.|?*+()[]{})", {&letter, 1})) escaped += '\\';
        escaped += letter;
    }
    return escaped;
}

/// The sections for a GPU, best first: "MaliG76", "MaliG7X", "MaliGXX", "Mali". None when the name has no version.
std::vector<std::string> GpuTypeSections(const std::string& type, const std::string& name) {
    if (type.size() > kLongestMatchedName) return {};
    const std::string lowerType = ToLower(type);
    const std::regex pattern("(.*?[^a-zA-Z]|^)(" + EscapedForRegex(lowerType) +
                             R"()([^a-zA-Z].*?\D{1,}|[^a-zA-Z0-9]{1,})(\d{2,})(\D.*|$))");
    const std::string matched = name.substr(0, kLongestMatchedName);
    std::smatch groups;
    if (!std::regex_search(matched, groups, pattern)) return {};
    const std::string model(Trim(groups[3].str()));
    std::string version = groups[4];

    std::string base = type;
    if (lowerType == "mali" && (model == "-g" || model == "g")) base += 'G';
    if (lowerType == "mali" && (model == "-t" || model == "t")) base += 'T';
    std::vector<std::string> sections = {base + version};
    for (auto digit = version.rbegin(); digit != version.rend(); ++digit) {
        *digit = 'X';
        sections.push_back(base + version);
    }
    sections.push_back(type);
    return sections;
}

void Tell(const Adapater::Listener& listener, const std::string& key, int value) {
    try {
        listener(key, value);
    } catch (const std::exception& error) {
        Logger::LogError(error.what());
    }
}

}  // namespace

Adapater& Adapater::Instance() {
    return Immortal<Adapater>();
}

Adapater::Adapater() : defaultWidth(Screen::Width()), defaultHeight(Screen::Height()) {
    Devices::InitDevices();
}

void Adapater::ApplySetting() {
    Clear();
    overrideHash.clear();
    SettingDefault();
    SettingMemory();
    SettingGPU();
    SettingConfig();
    Notify();
}

void Adapater::SettingDefault() {
    ApplyValue("Default", false);
    if (settingLevel == -1) {
        const std::optional<int> level = GetInt(kSettingLevel);
        if (!level) throw Error("The tuning table has no SettingLevel in [Default]");
        settingLevel = *level;
    }
    SetValue(kSettingLevel, settingLevel);
}

void Adapater::SettingMemory() {
    for (int memoryClass = Devices::systemMemoryGB(); memoryClass >= 1; --memoryClass) {
        if (const std::string section = TextOf(config["Memory"][ToText(memoryClass)]); !section.empty()) {
            ApplyValue(section, false);
            return;
        }
    }
}

void Adapater::SettingGPU() {
    const std::string name = ToLower(Devices::graphicsDeviceName());
    if (ApplyDeviceModel(name)) return;
    FindGpuType(name);
    if (!gpuTpe.empty() && !ApplyGpuType(name)) ApplyGpuModel(name);
}

bool Adapater::ApplyDeviceModel(const std::string& name) {
    for (const IniValue& entry : config["DeviceModel"].Values()) {
        const std::vector<std::string> patterns = Split(TextOf(entry), ',');
        const auto last = std::find_if(patterns.rbegin(), patterns.rend(),
                                       [&](const std::string& pattern) { return MatchDevicesMode(name, pattern); });
        if (last != patterns.rend() && ApplyValue(*last, true)) return true;
    }
    return false;
}

void Adapater::FindGpuType(const std::string& name) {
    const IniSection& types = config["GPUType"];
    for (int i = 0; i < types.Count(); ++i) {
        const IniValue* type = types.TryGetValue(ToText(i));
        if (!type) throw Error(Format("The tuning table has no entry {0} in [GPUType]", i));
        if (HasPart(name, ToLower(TextOf(*type)))) {
            gpuTpe = TextOf(*type);
            return;
        }
    }
}

bool Adapater::ApplyGpuType(const std::string& name) {
    return std::ranges::any_of(GpuTypeSections(gpuTpe, name),
                               [&](const std::string& section) { return ApplyValue(section, true); });
}

void Adapater::ApplyGpuModel(const std::string& name) {
    for (const IniValue& entry : config["GPUModel"].Values()) {
        if (MatchDevicesMode(name, TextOf(entry)) && ApplyValue(TextOf(entry), true)) return;
    }
}

void Adapater::SettingConfig() {
    ApplyValue(Format("GPU{0}{1}", GetInt(kGpuLevel).value_or(0), settingLevel), false);
}

bool Adapater::ApplyValue(std::string_view section, bool overrideValue) {
    const IniSection* entries = config.TryGetSection(section);
    if (!entries || entries->Count() == 0) return false;
    for (const auto& [key, value] : entries->Pairs()) {
        if (overrideValue) overrideHash.insert(key);
        if (overrideValue || !overrideHash.contains(key)) SetValue(key, value.ToInt(0));
    }
    return true;
}

bool Adapater::MatchDevicesMode(std::string_view name, std::string_view pattern) {
    std::size_t previous = 0;
    for (const std::string& part : Split(ToLower(pattern), '_')) {
        const std::size_t first = name.find(part);
        if (first == name.npos || first < previous) return false;
        previous = first;
    }
    return true;
}

void Adapater::Notify() {
    for (const auto& [key, value] : std::vector(intDic)) {
        Tell(onListener, key, value);
        if (!onChangedListener) continue;
        const auto [heard, isNew] = intDicOld.try_emplace(key, value);
        if (std::exchange(heard->second, value) != value || isNew) Tell(onChangedListener, key, value);
    }
    onChangedListener("EventEnd", -1);
}

std::optional<int> Adapater::GetInt(std::string_view key) const {
    const auto found = std::ranges::find(intDic, key, &std::pair<std::string, int>::first);
    return found == intDic.end() ? std::nullopt : std::optional(found->second);
}

void Adapater::SetValue(const std::string& key, int value) {
    const auto found = std::ranges::find(intDic, key, &std::pair<std::string, int>::first);
    if (found == intDic.end()) {
        intDic.emplace_back(key, value);
    } else {
        found->second = value;
    }
}

void Adapater::SettingGPUBySDK(int value) {
    SetValue(kGpuLevel, value);
}

std::string Adapater::GetConfigContent() const {
    std::string content;
    for (const auto& [key, value] : intDic) content += Format("{0} : ［{1}］\n", key, value);
    return content;
}

}  // namespace EngineAdapater
