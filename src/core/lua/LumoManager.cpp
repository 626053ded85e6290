#include "core/lua/LumoManager.h"

#include <cstdio>

#include "core/bundles/ResourceAccess.h"
#include "core/logging/Logger.h"
#include "core/lua/LuaUpdater.h"
#include "engine/base/Text.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/streams/BytePool.h"

namespace {

/// Scripts up to this size are read into one shared buffer.
constexpr std::size_t kScratchSize = 12288;

template <class Body>
void LoggingFailure(const Body& body) {
    try {
        body();
    } catch (const std::exception& error) {
        Logger::LogError(Format("Lumo exception : {0}\n {1}", error.what(), StackOf(error)));
    }
}

std::optional<LumoManager::Source> ReadCacheByte(const std::string& path) {
    if (!Files::Exists(path)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    const long size = file && std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
    if (size < 0) throw Error("cannot open " + path);
    std::rewind(file.get());
    const std::shared_ptr<Bytes> buffer = Tessel::BytePool::lua.GetByteTemp(size, kScratchSize);
    const std::size_t length = std::fread(buffer->data(), 1, size, file.get());
    if (std::ferror(file.get())) throw Error("cannot read " + path);
    return LumoManager::Source{buffer, length};
}

/// A module's name as it may stand between single quotes.
std::string Quotable(std::string_view name) {
    return ReplaceAll(ReplaceAll(name, "\\", "\\\\"), "'", "\\'");
}

}  // namespace

void LumoManager::Init() {
    InitLuaEnv();
}

void LumoManager::InitLuaEnv() {
    CloseInterpreter();
    luaEnv = New<LuaState>();
    hasGameStart_ = false;
    luaEnv->AddLoader([last = std::make_shared<std::optional<Source>>()](std::string& path) {
        const std::optional<Source>& source = *last = CustomLoader(path);
        return source ? std::optional(source->Content()) : std::nullopt;
    });
}

std::optional<LumoManager::Source> LumoManager::CustomLoader(std::string& path) {
    path = ReplaceAll(path, ".", "/");
    const std::string loose =
        Format("{0}/{1}/{2}.lua", Tessel::GamePath::appPersistentDataPath(), luaScriptsFolder, path);
    if (std::optional<Source> source = ReadCacheByte(loose)) return source;

    std::optional<Bytes> packaged =
        ResourceAccess::Current().LoadLuaBytes("Assets/AssetsPackage/Lua/" + path + ".bytes");
    if (!packaged) return std::nullopt;
    const std::size_t length = packaged->size();
    return Source{std::make_shared<const Bytes>(std::move(*packaged)), length};
}

void LumoManager::OnInit() {
    if (!luaEnv) return;
    LoadScript(commonMainScriptName);
    if (!luaEnv) return;  // The module may have disposed of it.
    luaUpdater = Owner().GetOrAddComponent<LuaUpdater>();
    LoggingFailure([&] { luaUpdater->OnInit(*luaEnv); });
}

void LumoManager::StartHotfix(bool restart) {
    if (restart) {
        StopHotfix();
        ReloadScript(hotfixMainScriptName);
    } else {
        LoadScript(hotfixMainScriptName);
    }
    SafeDoString("HotfixMain.Start()");
}

void LumoManager::StopHotfix() {
    SafeDoString("HotfixMain.Stop()");
}

void LumoManager::LoadLua() {
    LoadScript(gameMainScriptName);
}

void LumoManager::StartGame() {
    const Ref<LuaState> started = luaEnv;
    SafeDoString("GameMain.Start()");
    if (started) hasGameStart_ = true;
}

void LumoManager::SafeDoString(std::string_view scriptContent) {
    if (luaEnv) LoggingFailure([&] { luaEnv->DoString(scriptContent); });
}

void LumoManager::LoadScript(std::string_view scriptName) {
    SafeDoString(Format("require('{0}')", Quotable(scriptName)));
}

void LumoManager::ReloadScript(std::string_view scriptName) {
    SafeDoString(Format("package.loaded['{0}'] = nil", Quotable(scriptName)));
    LoadScript(scriptName);
}

void LumoManager::OnFrame() {
    if (luaEnv) LoggingFailure([&] { luaEnv->Tick(); });
}

void LumoManager::FullGC() {
    if (luaEnv) luaEnv->Tick();
    if (luaEnv) luaEnv->FullCollect();
}

void LumoManager::Restart() {
    if (restarting_) return;  // The scripts that a restart runs may ask for one again.
    restarting_ = true;
    const Action restart(this, [this] {
        StopHotfix();
        Dispose();
        InitLuaEnv();
        OnInit();
        restarting_ = false;
    });
    luaEnv ? luaEnv->WhenIdle(restart) : restart();
}

void LumoManager::Dispose() {
    CloseInterpreter();
    LuaState::CollectAll();
}

void LumoManager::OnDestroy() {
    CloseInterpreter();
}

void LumoManager::CloseInterpreter() {
    if (luaUpdater) luaUpdater->OnDispose();
    if (!luaEnv) return;
    luaEnv->WhenIdle([closing = luaEnv] {
        if (closing) LoggingFailure([&] { closing->Close(); });
    });
}

void LumoManager::LoadPbBytes(std::string fullPath, Callback<void(Bytes)> pbDataReady) {
    OnPbLoadFinish = std::move(pbDataReady);
    const std::string path = Application::streamingAssetsPath + "/AssetBundles" + fullPath;
    StartSequence(FetchPbBytes(HasPart(path, "://") ? path : "file://" + path));
}

Sequence LumoManager::FetchPbBytes(std::string url) {
    HttpOptions options;
    options.allowLocalFiles = true;
    const Ref<HttpRequest> request = HttpRequest::Get(url, options);
    co_await request;
    if (request->Succeeded()) {
        OnPbLoadFinish(request->TakeBody());
    } else {
        Log::Info(request->ErrorText());
    }
}

void LumoManager::Describe(Type<LumoManager>& type) {
    DescribeSingleton(type)
        .Property("HasGameStart", &LumoManager::HasGameStart)
        .Method("GetLuaEnv", &LumoManager::GetLuaEnv)
        .Method("OnInit", &LumoManager::OnInit)
        .Method("Restart", &LumoManager::Restart)
        .Method("SafeDoString", &LumoManager::SafeDoString)
        .Method("StartHotfix", &LumoManager::StartHotfix)
        .Defaults(false)
        .Method("StopHotfix", &LumoManager::StopHotfix)
        .Method("LoadLua", &LumoManager::LoadLua)
        .Method("StartGame", &LumoManager::StartGame)
        .Method("ReloadScript", &LumoManager::ReloadScript)
        .Method("LoadScript", &LumoManager::LoadScript)
        .Method("FullGC", &LumoManager::FullGC)
        .Method("LoadPbBytes", &LumoManager::LoadPbBytes)
        .Function("CustomLoader",
                  [](std::string module, std::string& path, std::optional<Bytes>& bytes, std::size_t& len) {
                      path = std::move(module);
                      const std::optional<Source> source = CustomLoader(path);
                      if (source) bytes = ToBytes(AsText(source->Content()));
                      len = source ? source->length : 0;
                      return source.has_value();
                  });
}
