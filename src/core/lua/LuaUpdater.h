#pragma once

#include "engine/Vocabulary.h"
#include "engine/script/LuaState.h"

/// Calls the scripts' globals "Update", "LateUpdate" and "FixedUpdate". A failing call is logged, and made again the
/// next time.
class LuaUpdater : public Component {
public:
    /// Reads the three globals once; a missing one is skipped from then on.
    void OnInit(LuaState& luaEnv);
    void OnDispose();

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnFixedStep() override;
    void OnDestroy() override { OnDispose(); }

    Callback<void(float, float)> luaUpdate;
    Action luaLateUpdate;
    Callback<void(float)> luaFixedUpdate;
};
