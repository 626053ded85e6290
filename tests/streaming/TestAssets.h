#pragma once

#include "packagefs/TestContent.h"
#include "streaming/resources/ResourceManager.h"

/// Builds the files into an `EngineTest`'s `folder`, and starts the resource service on them.
inline void ProvideAssets(const TempFolder& folder, ContentFiles files) {
    MountContent(folder, std::move(files));
    Tessel::ResourceManager::Initialize();
}
