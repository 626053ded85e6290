#pragma once

#include "core/callbacks/LuaGlobal.h"

/// Hands the animation events of its object to the scripts' global "LuaEventListener".
class LuaEventListener : public Component {
public:
    void OnAnimationEvent(const std::string& eventName) { m_LuaFunc(eventName); }

    static void Describe(Type<LuaEventListener>& type);

private:
    LuaGlobal<void(std::string)> m_LuaFunc{"LuaEventListener"};
};
