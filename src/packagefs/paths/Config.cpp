/*
 * Works out the package paths from the engine's folders and raises the clean marker.
 */
#include "packagefs/paths/Config.h"

#include "engine/platform/Application.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {

// The default is stored at the first call, unless `SetPersistentRoot` has already put a path
// there.
const std::string& Config::persistentRoot() {
    if (!persistentRoot_) persistentRoot_ = GamePath::persistentAssetBundles();
    return *persistentRoot_;
}

std::string Config::buildOutPath() {
    return Application::dataPath + "/../TesselPackage";
}

std::string Config::packagePath() {
    return Application::streamingAssetsPath + "/Tessel";
}

const std::string& Config::cleanFile() {
    return GamePath::GetFilePath(GamePath::TypePersistent, "clean");
}

// When the write raises, nothing is logged and `fileError` stays as it was.
void Config::SetClean(std::string_view error) {
    sIO::WriteAllText(cleanFile(), error);
    Debug::LogError(error);
    fileError = true;
}

}  // namespace Tessel
