#include "bridge/tuning/TolvexApi.h"

#include "bridge/tuning/Adapater.h"
#include "bridge/tuning/Devices.h"
#include "core/logging/Logger.h"
#include "engine/base/Immortal.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"
#include "engine/window/Screen.h"
#include "streaming/resources/ResourceManager.h"

namespace EngineAdapater {
namespace {

constexpr int kLevels = 5;
/// The scripts read each of these from the class, under its own name; so too "GPU00" to "GPU44".
constexpr std::string_view kNames[] = {
    "Default",         "Memory",      "DeviceModel",  "GPUType",   "GPUModel",    "GPU",          "SettingLevel",
    "GPULevel",        "ScreenWidth", "ScreenHeight", "MonoClean", "MemoryClean", "TickLoadNum",  "TickReleaseNum",
    "TickCallBackNum", "PostProcess", "TwoDLight",    "Shadow",    "OutLineMain", "OutLineOther", "LuaTickFrequency",
    "PreLoading",      "GrabShader",  "MaterialLod",  "ShaderLod", "FPS",         "EventBegin",   "EventEnd",
};

struct Dispatch {
    StringMap<int> bindStr2Int;
    std::unordered_map<int, std::string> bindInt2Str;
    StringMap<Callback<void(int)>> registerListener;
    TolvexApi::Listener onChangedListener;
};

struct KeyNames {
    KeyNames() {
        names.assign(std::begin(kNames), std::end(kNames));
        for (int i = 0; i < kLevels * kLevels; ++i) names.push_back(Format("GPU{0}{1}", i / kLevels, i % kLevels));
    }

    std::vector<std::string> names;
};

template <class Map, class Key, class T>
bool TryGet(const Map& map, const Key& key, T& value) {
    const auto found = map.find(key);
    value = found == map.end() ? T() : found->second;
    return found != map.end();
}

/// Scripts have one kind of string for a table's bytes and for a path. A table has a section header, on a line of its
/// own; a path has no second line.
Value InitFromScript(const std::string& textOrPath) {
    const bool isTable =
        HasPart(textOrPath, "\n") || HasPart(textOrPath, "\r") || TrimStart(textOrPath).starts_with('[');
    if (!isTable) return TolvexApi::InitFromFile(textOrPath);
    TolvexApi::Init(AsBytes(textOrPath));
    return {};
}

}  // namespace

void TolvexApi::Init(ByteSpan text) {
    Adapater& engine = Adapater::Instance();
    engine.config.Load(text);
    engine.isInit = true;
    engine.Clear();
}

bool TolvexApi::InitFromFile(const std::string& filePath) {
    if (!Files::Exists(filePath)) return false;
    Adapater::Instance().config.Load(filePath);
    SetIsInit(true);
    return true;
}

bool TolvexApi::isInit() {
    return Adapater::Instance().isInit;
}

void TolvexApi::SetIsInit(bool loaded) {
    Adapater::Instance().isInit = loaded;
}

void TolvexApi::SetLevel(int level) {
    Adapater::Instance().settingLevel = level;
}

void TolvexApi::Set(std::string_view section, std::string_view key, std::string_view value) {
    Adapater::Instance().config[section].Set(key, value);
}

void TolvexApi::ApplySetting() {
    try {
        Adapater::Instance().ApplySetting();
    } catch (const std::exception& error) {
        Logger::LogError(Format("{0}:\n{1}", error.what(), StackOf(error)));
    }
}

int TolvexApi::Get(std::string_view key, int defaultValue) {
    int value = 0;
    return GetInt(key, value) ? value : defaultValue;
}

bool TolvexApi::GetInt(std::string_view key, int& value) {
    value = Adapater::Instance().GetInt(key).value_or(0);
    return value != 0;
}

void TolvexApi::SettingScreen(int screenWidth) {
    const int defaultWidth = Adapater::Instance().defaultWidth;
    if (screenWidth == -1)
        Logger::Log(Format("defaultWidth:［{0}］Screen.width:［{1}］", defaultWidth, Screen::Width()));
    Devices::SetScreen(screenWidth == -1 ? defaultWidth : std::min(defaultWidth, screenWidth));
}

void TolvexApi::SettingScreen() {
    SettingScreen(Get("ScreenWidth"));
}

void TolvexApi::SetListener(Listener listener) {
    Adapater::Instance().SetListener(std::move(listener));
}

void TolvexApi::SetChangedListener(Listener listener) {
    Immortal<Dispatch>().onChangedListener = std::move(listener);
    Adapater::Instance().SetChangedListener(&OnChangedListener);
}

void TolvexApi::RegisterListener(const std::string& key, Callback<void(int)> listener) {
    Immortal<Dispatch>().registerListener[key] = std::move(listener);
}

void TolvexApi::OnChangedListener(const std::string& key, int value) {
    const Dispatch& dispatch = Immortal<Dispatch>();
    dispatch.onChangedListener(key, value);
    if (Callback<void(int)> listener; TryGet(dispatch.registerListener, key, listener)) listener(value);
    if (int typeId = 0; GetType(key, typeId)) onLua(typeId, value);
}

void TolvexApi::BindType(const std::string& key, int typeId) {
    Immortal<Dispatch>().bindStr2Int[key] = typeId;
    Immortal<Dispatch>().bindInt2Str[typeId] = key;
}

bool TolvexApi::GetType(std::string_view key, int& typeId) {
    return TryGet(Immortal<Dispatch>().bindStr2Int, key, typeId);
}

bool TolvexApi::GetType(int typeId, std::string& key) {
    return TryGet(Immortal<Dispatch>().bindInt2Str, typeId, key);
}

void TolvexApi::Describe(Type<TolvexApi>& type) {
    for (const std::string& name : Immortal<KeyNames>().names) type.Field(name, &name);
    type.Field("fileName", &fileName)
        .Field("GPUDevice", &GPUDevice)
        .Field("onLua", &onLua)
        .Property("isInit", &isInit, &SetIsInit)
        .Property(
            "SaveEmptySections", [] { return Adapater::Instance().config.SaveEmptySections; },
            [](bool save) { Adapater::Instance().config.SaveEmptySections = save; })
        .Function("Init", &InitFromScript)
        .Function("SetLevel", &SetLevel)
        .Function("Set",
                  [](std::string_view section, std::string_view key, int value) { Set(section, key, ToText(value)); })
        .Function("Set", &Set)
        .Function("ApplySetting", &ApplySetting)
        .Function("Get", &Get)
        .Defaults(-1)
        .Function("GetInt", &GetInt)
        .Function("IsEnabled", &IsEnabled)
        .Function("GetSettingContent", [] { return std::string(); })
        .Function("SettingScreen", Overload<>(&SettingScreen))
        .Function("SettingScreen", Overload<int>(&SettingScreen))
        .Function("SetListener", &SetListener)
        .Function("SetChangedListener", &SetChangedListener)
        .Function("RegisterListener", &RegisterListener)
        .Function("BindType", &BindType)
        .Function("GetType", Overload<int, std::string&>(&GetType))
        .Function("GetType", Overload<std::string_view, int&>(&GetType));
}

}  // namespace EngineAdapater

Sequence TolvexApiInit::Init() {
    using EngineAdapater::TolvexApi;
    TolvexApi::SetIsInit(false);
    const auto table = Tessel::ResourceManager::LoadLuaBytes(Format("Assets/AssetsPackage/Config/{0}", fileName));
    if (table) TolvexApi::Init(*table);
    if (TolvexApi::isInit()) {
        // No listener is needed, but this puts the dispatch to the scripts' per-key listeners and hook in place.
        TolvexApi::SetListener(nullptr);
        TolvexApi::SetChangedListener(nullptr);
    }
    co_return;
}
