#pragma once

#include <memory>

#include "engine/Vocabulary.h"

namespace Tessel {

/// Where an asset lies, or a bundle when `assetPath` is empty. Its names do not change once it is made, so that the
/// loader's records can share them.
struct Location {
    std::string assetPath;
    std::vector<std::string> depAssetBundles;
    std::string mainBundle;
    /// The type that was asked for last; null for none.
    const TypeInfo* type = nullptr;
};

/// Shared between a locator's cache and the requests, which keep theirs until they are delivered.
using LocationPtr = std::shared_ptr<Location>;
using Locations = std::vector<LocationPtr>;
/// A name of a location, which keeps the location alive.
using SharedName = std::shared_ptr<const std::string>;

/// Numbers requests, asset references and bundle references alike.
class GUID {
public:
    static int GetUID() { return guid++; }

private:
    static inline int guid = 0;
};

}  // namespace Tessel
