#pragma once

#include <memory>
#include <optional>

#include "core/singleton/MonoSingleton.h"
#include "engine/script/LuaState.h"

class LuaUpdater;

/// The Lua host: it owns the module's one interpreter and runs the scripts' entry modules. While there is no
/// interpreter its operations do nothing. A failing chunk is logged, and the caller goes on.
class LumoManager : public MonoSingleton<LumoManager> {
public:
    static constexpr std::string_view luaAssetbundleAssetName = "Lua";
    static constexpr std::string_view luaScriptsFolder = "LuaScripts";
    static constexpr std::string_view commonMainScriptName = "Common.Main";
    static constexpr std::string_view gameMainScriptName = "GameMain";
    static constexpr std::string_view hotfixMainScriptName = "Lumo.HotfixMain";

    /// A module's source: the first `length` bytes of a buffer that the next module may reuse.
    struct Source {
        std::shared_ptr<const Bytes> buffer;
        std::size_t length = 0;

        ByteSpan Content() const { return ByteSpan(*buffer).first(length); }
    };

    /// Empty after `Dispose`.
    const Ref<LuaState>& GetLuaEnv() const { return luaEnv; }
    bool HasGameStart() const { return hasGameStart_; }

    void InitLuaEnv();
    void InitForEditor() { Init(); }

    // The launch runs these four in this order.
    /// Loads the common main module and installs the per-frame hooks that it defines.
    void OnInit();
    void StartHotfix(bool restart = false);
    void LoadLua();
    void StartGame();

    void StopHotfix();
    void SafeDoString(std::string_view scriptContent);
    void LoadScript(std::string_view scriptName);
    void ReloadScript(std::string_view scriptName);
    void FullGC();

    // Called from a script, these two take effect once no Lua call is running. Every callback into the old interpreter
    // reads as empty afterwards.
    /// A new interpreter with only the common main module loaded.
    void Restart();
    void Dispose() override;

    /// Fetches a file shipped under "AssetBundles"; `fullPath` brings its own leading separator. Only the last
    /// request's callback is kept, and it is not called on failure.
    void LoadPbBytes(std::string fullPath, Callback<void(Bytes)> pbDataReady);

    /// A loose script in the persistent data wins over the packaged one. The dots of `path` become slashes.
    static std::optional<Source> CustomLoader(std::string& path);

    static void Describe(Type<LumoManager>& type);

private:
    void Init() override;
    void OnFrame() override;
    void OnDestroy() override;

    void CloseInterpreter();
    Sequence FetchPbBytes(std::string url);

    Ref<LuaState> luaEnv;
    Ref<LuaUpdater> luaUpdater;
    Callback<void(Bytes)> OnPbLoadFinish;
    bool hasGameStart_ = false;
    bool restarting_ = false;
};
