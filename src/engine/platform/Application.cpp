/*
 * Keeps the deployment settings in one map for the whole program, and registers what scripts may
 * use of `Application`.
 */
#include "engine/platform/Application.h"

#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Settings : StringMap<std::string> {};

}  // namespace

// `find` adds no entry for an unknown key. A setting given as empty looks the same to the caller
// as one not given.
std::string Application::Setting(std::string_view key) {
    const Settings& settings = Immortal<Settings>();
    const auto found = settings.find(key);
    return found == settings.end() ? std::string() : found->second;
}

void Application::SetSetting(std::string key, std::string value) {
    Immortal<Settings>()[std::move(key)] = std::move(value);
}

// `SetSetting` is not registered, and of the fields only `targetFrameRate` goes without
// `ReadOnly`.
void Application::Describe(Type<Application>& type) {
    type.Field("persistentDataPath", &persistentDataPath, Script | ReadOnly)
        .Field("dataPath", &dataPath, Script | ReadOnly)
        .Field("streamingAssetsPath", &streamingAssetsPath, Script | ReadOnly)
        .Field("targetFrameRate", &targetFrameRate, Script)
        .Function("Setting", &Setting)
        .Function("Quit", &Quit);
}

}  // namespace Vessa
