/*
 * Joins the engine's root folders with file names and keeps the joined paths. `GetFilePath` goes
 * through the shared `Paths`, while `PathUtil` takes its values straight from the engine.
 */
#include "packagefs/paths/GamePath.h"

#include <array>

#include "engine/Vocabulary.h"
#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/base/Text.h"
#include "engine/platform/Application.h"

namespace Tessel {
namespace {

// Copied from `Application` at first use, so a folder changed there later does not show here.
// `data` must stay above `roots`, whose first entry is built from it.
struct Paths {
    const std::string data = Application::dataPath;
    const std::array<std::string, 3> roots = {data + "/AssetsPackage/Config", Application::persistentDataPath,
                                              Application::streamingAssetsPath};
    const std::string none;
    std::array<StringMap<std::string>, 3> cachePath;
};

}  // namespace

const std::string& GamePath::GetRootPath(int type) {
    const Paths& paths = Immortal<Paths>();
    return type >= TypeEditor && type <= TypeStreaming ? At(paths.roots, type) : paths.none;
}

// `At` comes first, so an unknown type ends here and never gets joined to the empty root. With the
// persistent root "/p", "clean" becomes "/p/clean".
const std::string& GamePath::GetFilePath(int type, std::string_view name) {
    StringMap<std::string>& cache = At(Immortal<Paths>().cachePath, type);
    auto found = cache.find(name);
    if (found == cache.end()) found = cache.emplace(name, Format("{0}/{1}", GetRootPath(type), name)).first;
    return found->second;
}

std::string GamePath::streamingManifestAsset() {
    return Format("{0}/{1}/{2}", Application::streamingAssetsPath, folderBundle, manifestAsset);
}

const std::string& GamePath::appDataPath() {
    return Immortal<Paths>().data;
}

const std::string& GamePath::appPersistentDataPath() {
    return persistentPath();
}

const std::string& GamePath::appStreamingAssetsPath() {
    return streamingPath();
}

}  // namespace Tessel

std::string PathUtil::dataPath() {
    return Application::dataPath;
}

std::string PathUtil::persistentDataPath() {
    return Application::persistentDataPath;
}

std::string PathUtil::streamingAssetsPath() {
    return Application::streamingAssetsPath;
}

std::string PathUtil::GetTransformPath(std::string path) {
    // Filled at the first call and then kept. The rows apply in order: with the data path "/app",
    // "{Application.dataPath}/x" becomes "/app/x".
    static const std::pair<std::string_view, std::string> replaceDic[] = {
        {"{Application.dataPath}", dataPath()},
        {"{Application.persistentDataPath}", persistentDataPath()},
        {"{Application.streamingAssetsPath}", streamingAssetsPath()},
    };
    for (const auto& [placeholder, value] : replaceDic) path = ReplaceAll(path, placeholder, value);
    return path;
}
