#pragma once

#include <algorithm>

#include "core/singleton/MonoSingleton.h"
#include "engine/frame/FrameLoop.h"

/// A manager `T` that drives a list of effect components, and is enabled only while it has some.
template <class T, class Effect>
class IEffectManager : public MonoSingleton<T> {
public:
    static void Add(Effect& effect) {
        IEffectManager& manager = T::Instance();
        if (manager.LookAtCameraList.empty()) manager.SetEnabled(true);
        manager.LookAtCameraList.emplace_back(effect);
    }

    static void Remove(Effect& effect) {
        if (FrameLoop::IsShuttingDown()) return;
        IEffectManager& manager = T::Instance();
        auto& effects = manager.LookAtCameraList;
        const auto found = std::find(effects.begin(), effects.end(), &effect);
        if (found != effects.end()) effects.erase(found);
        if (effects.empty()) manager.SetEnabled(false);
    }

protected:
    std::vector<Ref<Effect>> LookAtCameraList;
};
