#include "packagefs/ini/GameConfig.h"

#include "engine/base/Immortal.h"
#include "engine/platform/Files.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

struct EditorConfig {
    GameConfig config;
};

int VersionPart(std::string_view text) {
    const std::optional<int> part = ParseInt(text);
    if (!part) throw Error("Input string was not in a correct format.");
    return *part;
}

}  // namespace

GameConfig& GameConfig::editor() {
    return Immortal<EditorConfig>().config;
}

void GameConfig::Load(Bytes content) {
    bytes = std::move(content);
    isLoad = true;
    proxy.Load(bytes);
}

bool GameConfig::Load(const std::string& path) {
    isLoad = Files::Exists(path);
    if (isLoad) proxy.Load(path);
    return isLoad;
}

void GameConfig::Save(const std::string& path) {
    try {
        Files::CreateFolderOf(path);
        proxy.SaveEmptySections = true;
        proxy.Save(path);
    } catch (const std::exception& error) {
        Debug::LogError(Demangle(typeid(error).name()) + ": " + WithStack(error, "\n"));
    }
}

float GameConfig::GetFloat(std::string_view section, std::string_view key) {
    return static_cast<float>(proxy[section][key].ToDouble());
}

bool GameConfig::CheckIsNewVersion(std::string_view source, std::string_view target) {
    if (source.empty() || target.empty() || source == target) return false;
    const std::vector<std::string> sourceParts = Split(source, '.');
    const std::vector<std::string> targetParts = Split(target, '.');
    if (sourceParts.size() != targetParts.size()) return false;
    try {
        for (std::size_t i = 0; i < sourceParts.size(); ++i) {
            const int sourcePart = VersionPart(sourceParts[i]);
            const int targetPart = VersionPart(targetParts[i]);
            if (sourcePart != targetPart) return sourcePart > targetPart;
        }
    } catch (const Error& error) {
        Debug::LogError(Format("parse version error. clientversion: {0} serverversion: {1}\n {2}\n{3}", source, target,
                               error.what(), error.Stack()));
    }
    return false;
}

}  // namespace Tessel
