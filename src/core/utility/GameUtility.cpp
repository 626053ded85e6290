/*
 * Answers small questions about paths, the device, the clock and the UI hierarchy, mainly by
 * passing them on to an engine service, and exposes the class by name through a type description.
 * Nothing is stored here between calls; the keep-awake setting is written straight into the
 * device's own state. The path helpers build on one another, as separators have to be unified
 * before a path can be compared as text. The file operations that the description names are
 * defined in GameUtilityFiles.cpp.
 */
#include "core/utility/GameUtility.h"

#include "engine/base/Text.h"
#include "engine/data/Md5.h"
#include "engine/frame/Clock.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/reflect/Type.h"
#include "engine/ui/events/EventSystem.h"

// Searching for a dot and both separators at once finds whichever comes last, so a dot in a folder
// name is not mistaken for an extension: "a.b/file" stops at the slash and gives an empty text.
// "x/Pic.PNG" gives ".png", "a.tar.gz" gives ".gz", and a name that ends in a dot gives an empty
// text.
std::string GameUtility::GetFileExtension(std::string_view path) {
    const std::size_t dot = path.find_last_of("./\\");
    return dot == path.npos || path[dot] != '.' || dot + 1 == path.size() ? "" : ToLower(path.substr(dot));
}

std::string GameUtility::FormatToVessaPath(std::string_view path) {
    return ReplaceAll(path, "\\", "/");
}

std::string GameUtility::FormatToSysFilePath(std::string_view path) {
    return ReplaceAll(path, "/", "\\");
}

std::optional<std::string> GameUtility::FullPathToAssetPath(std::string_view full_path) {
    const std::string path = FormatToVessaPath(full_path);
    if (!path.starts_with(Application::dataPath)) return std::nullopt;
    return std::string(AssetsFolderName) + ReplaceAll(path, Application::dataPath, "");
}

std::string GameUtility::GetPlatform() {
    switch (Device::Facts().platform) {
        case DevicePlatform::Android: return "Android";
        case DevicePlatform::IOS: return "IOS";
        default: return "Windows";
    }
}

std::string GameUtility::GetSystemLanguage() {
    return Device::Facts().language;
}

bool GameUtility::IsMobile() {
    // Tests for "not desktop" and not for the two mobile names, so a platform added to the
    // enumeration counts as mobile here, while GetPlatform reports it as Windows until it gets a
    // case.
    return Device::Facts().platform != DevicePlatform::Desktop;
}

int GameUtility::GetInternet() {
    // The enumerator's number goes out unchanged, so the meanings promised in the header depend on
    // the numbering of that enumeration.
    return static_cast<int>(Device::Reachability());
}

void GameUtility::NeverSleep() {
    Device::sleepTimeout = Device::kNeverSleep;
}

std::string GameUtility::GetTimeStamp() {
    return ToText(Clock::UnixSeconds());
}

int GameUtility::GetDayNumInWeek() {
    return Clock::LocalNow().dayOfWeek;
}

std::string GameUtility::ComputeStringMd5(std::string_view dataIn) {
    return Md5::Of(AsBytes(dataIn));
}

void GameUtility::OpenUrl(const std::string& url) {
    if (url.empty()) {
        Log::Info("OpenUrl: the URL is empty");
    } else {
        Device::OpenUrl(url);
    }
}

bool GameUtility::IsPointerOverGameObject() {
    Ref<SceneObject> pressObject;
    return GetPointerOverGameObject(pressObject);
}

bool GameUtility::GetPointerOverGameObject(Ref<SceneObject>& pressObject) {
    // The parameter is overwritten on each call, with null when there is no touch, so a caller
    // never sees the element of an earlier call.
    pressObject = Input::TouchCount() > 0 ? EventSystem::Raycast(Input::GetTouch(0).position) : nullptr;
    return static_cast<bool>(pressObject);
}

// Searches the whole subtree of one child before its next sibling, so a deep match under the first
// child wins over a direct child further on. `parent` itself is not tested.
Ref<Transform> GameUtility::FindChildRecursion(Transform& parent, std::string_view name) {
    for (const Ref<Transform>& child : parent.Children()) {
        if (child->Name() == name) return child;
        if (Ref<Transform> found = FindChildRecursion(*child, name)) return found;
    }
    return nullptr;
}

// Climbs to the stopping point first and appends names on the way back, which puts the topmost
// name in front. For Canvas, Panel, Button the result is "Canvas/Panel/Button", or "Panel/Button"
// with Panel as `root`. A `root` that is no ancestor is never met, so the climb ends at the top.
std::string GameUtility::GetAbsolutePath(Transform& child, const Ref<Transform>& root, std::string_view separator) {
    if (root == &child || !child.Parent()) return child.Name();
    return GetAbsolutePath(*child.Parent(), root, separator).append(separator).append(child.Name());
}

void GameUtility::Describe(Type<GameUtility>& type) {
    using Path = const std::string&;
    // The constructor is registered because CopyFolder needs an instance. Defaults belongs to the
    // entry just before it, so keep the two together. GetSpecifyFilesInFolder appears twice under
    // one name, and Overload picks each version by its parameter types.
    type.Constructor<>()
        .Field("AssetsFolderName", &AssetsFolderName)
        .Function("SafeWriteAllBytes", &SafeWriteAllBytes)
        .Function("SafeWriteAllLines", &SafeWriteAllLines)
        .Function("SafeWriteAllText", &SafeWriteAllText)
        .Function("SafeReadAllBytes", &SafeReadAllBytes)
        .Function("SafeReadAllLines", &SafeReadAllLines)
        .Function("SafeReadAllText", &SafeReadAllText)
        .Function("SafeClearDir", &SafeClearDir)
        .Function("SafeDeleteDir", &SafeDeleteDir)
        .Function("SafeDeleteFile", &SafeDeleteFile)
        .Function("SafeRenameFile", &SafeRenameFile)
        .Function("SafeCopyFile", &SafeCopyFile)
        .Function("DeleteDirectory", &DeleteDirectory)
        .Function("CheckFileAndCreateDirWhenNeeded", &CheckFileAndCreateDirWhenNeeded)
        .Function("CheckDirAndCreateWhenNeeded", &CheckDirAndCreateWhenNeeded)
        .Method("CopyFolder", &GameUtility::CopyFolder)
        .Function("GetSpecifyFilesInFolder",
                  Overload<Path, const std::optional<Texts>&, bool>(&GetSpecifyFilesInFolder))
        .Defaults(Value(), false)
        .Function("GetSpecifyFilesInFolder", Overload<Path, Path>(&GetSpecifyFilesInFolder))
        .Function("GetAllFilesInFolder", &GetAllFilesInFolder)
        .Function("GetAllDirsInFolder", &GetAllDirsInFolder)
        .Function("GetFileExtension", &GetFileExtension)
        .Function("FormatToVessaPath", &FormatToVessaPath)
        .Function("FormatToSysFilePath", &FormatToSysFilePath)
        .Function("FullPathToAssetPath", &FullPathToAssetPath)
        .Function("GetPlatform", &GetPlatform)
        .Function("GetSystemLanguage", &GetSystemLanguage)
        .Function("IsMobile", &IsMobile)
        .Function("GetInternet", &GetInternet)
        .Function("NeverSleep", &NeverSleep)
        .Function("GetTimeStamp", &GetTimeStamp)
        .Function("GetDayNumInWeek", &GetDayNumInWeek)
        .Function("ComputeStringMd5", &ComputeStringMd5)
        .Function("OpenUrl", &OpenUrl)
        .Function("IsPointerOverGameObject", &IsPointerOverGameObject)
        .Function("GetPointerOverGameObject", &GetPointerOverGameObject)
        .Function("FindChildRecursion", &FindChildRecursion)
        .Function("GetAbsolutePath", &GetAbsolutePath)
        .Defaults("/");
}
