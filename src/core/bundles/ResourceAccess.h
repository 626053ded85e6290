#pragma once

#include <optional>
#include <string>

#include "engine/base/Bytes.h"

/// What this floor needs of the resource manager, which stands above it. Until the app has installed the real one,
/// the packages hold nothing.
class ResourceAccess {
public:
    virtual ~ResourceAccess() = default;

    /// The whole of a packaged text asset, by its full path or its file name.
    virtual std::optional<Vessa::Bytes> LoadLuaBytes(const std::string& /*fullPath*/) { return std::nullopt; }
    virtual bool IsBundleMode() const { return true; }

    static ResourceAccess& Current();
    /// `access` must last for the run.
    static void Install(ResourceAccess& access);
};
