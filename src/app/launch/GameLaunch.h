#pragma once

#include "engine/Vocabulary.h"

class AssetbundleUpdater;
class UIUpdater;
class Watcher;

/// Brings the module up, step by step in a fixed order. The start-up scene holds the one instance.
class GameLaunch : public Component {
public:
    /// The update screen is made as its child.
    Ref<SceneObject> launchLayer;
    /// Destroyed once the update screen exists.
    Ref<SceneObject> splashImage;

    /// Sets up the resource service and reads the configuration. The hot update runs it again over new resources.
    static Sequence InitGame();
    static void LuaFullGC();

    // Steps for a launch that wants the boards' configuration first; this one leaves that to the scripts. Each waits
    // without a time limit.
    static Sequence InitAdvertisingBoard();
    static Sequence InitAdvertisingBoardEveryday();

    // Targets for the scripts' hotfix tests.
    static void TestHotfix();
    static void TestHotfix_EX();

    static void Describe(Type<GameLaunch>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    Sequence Launch();
    /// Waits for the host's answer without a time limit.
    static Sequence InitAppHostType();
    static Sequence InitVFS();
    static Sequence InitChannel();
    static Sequence InitLocalization();
    /// Shows the content's update screen, or else the built-in one.
    Sequence InitUpdater();
    static void StartScripts(Watcher& watcher);

    Ref<UIUpdater> mListener;
    Ref<AssetbundleUpdater> assetsUpdater;
};
