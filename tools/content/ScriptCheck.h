#pragma once

#include <string>
#include <string_view>

#include "engine/script/LuaState.h"

namespace Content {

/// Compiles scripts as the launch will, without running them, so that a mistake stops the build and not the launch.
class ScriptCheck {
public:
    ScriptCheck();

    /// Raises an `Error` that reads "FILE:LINE: what is wrong".
    void Check(const std::string& sourceFile, std::string_view source) const;

private:
    Vessa::Ref<Vessa::LuaState> lua_;
};

}  // namespace Content
