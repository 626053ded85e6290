#pragma once

#include "core/singleton/MonoSingleton.h"

namespace CustomDataStruct {

class Helper {
public:
    /// From now on every scene load runs `Cleanup`.
    static void Startup();
    /// Empties the delegate pools, the shared text cache and the idle value holders. Buffers stay pooled.
    static void Cleanup();
    /// A type's name without the qualifiers of its library, for log lines.
    static std::string HandleTypeFullName(std::string_view name);
};

class CustomDataStructHelper final : public MonoSingleton<CustomDataStructHelper> {
    void OnCreate() override { Owner().KeepAcrossLoads(); }
    void OnSceneLoaded() override { Helper::Cleanup(); }
};

}  // namespace CustomDataStruct
