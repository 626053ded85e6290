#pragma once

#include <optional>

#include "engine/Vocabulary.h"

/// File, path and platform helpers. The "Safe" operations never raise an error: they log it and give false or nothing.
/// The file operations may run on any thread.
class GameUtility : public Shared {
public:
    using Texts = std::vector<std::string>;

    static constexpr std::string_view AssetsFolderName = "Assets";

    // These create the file's folder, and replace a file only once the new content is whole. False for an empty path.
    static bool SafeWriteAllBytes(const std::string& outFile, ByteSpan outBytes);
    static bool SafeWriteAllLines(const std::string& outFile, const Texts& outLines);
    static bool SafeWriteAllText(const std::string& outFile, std::string_view text);

    // A missing file gives nothing, without a log line.
    static std::optional<Bytes> SafeReadAllBytes(const std::string& inFile);
    static std::optional<Texts> SafeReadAllLines(const std::string& inFile);
    static std::optional<std::string> SafeReadAllText(const std::string& inFile);

    // An empty path, or nothing to delete, is a success.
    /// Leaves the folder there and empty.
    static bool SafeClearDir(const std::string& folderPath);
    static bool SafeDeleteDir(const std::string& folderPath);
    static bool SafeDeleteFile(const std::string& filePath);

    /// A missing source is a success, with nothing done.
    static bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName);
    /// A missing source is a failure.
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);

    /// Symbolic links are deleted, never followed.
    static void DeleteDirectory(const std::string& dirPath);
    static void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);
    static void CheckDirAndCreateWhenNeeded(const std::string& folderPath);
    /// Overwrites what is there. A missing source does nothing.
    void CopyFolder(const std::string& sourcePath, const std::string& destPath) const;

    // Listings include the sub-folders, and are sorted. An empty path gives no files.
    /// Extensions are written with their dots.
    static std::optional<Texts> GetSpecifyFilesInFolder(const std::string& path, const std::optional<Texts>& extensions,
                                                        bool exclude = false);
    /// `pattern` is a file name with "*" and "?".
    static std::optional<Texts> GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern);
    static std::optional<Texts> GetAllFilesInFolder(const std::string& path);
    static Texts GetAllDirsInFolder(const std::string& path);

    /// In lower case, with its dot.
    static std::string GetFileExtension(std::string_view path);
    static std::string FormatToVessaPath(std::string_view path);
    static std::string FormatToSysFilePath(std::string_view path);
    /// Nothing for a path outside the app's data folder.
    static std::optional<std::string> FullPathToAssetPath(std::string_view full_path);

    /// "Android", "IOS", or "Windows" for every desktop.
    static std::string GetPlatform();
    static std::string GetSystemLanguage();
    static bool IsMobile();
    /// 0 for no network, 1 for carrier data, 2 for a local network.
    static int GetInternet();
    static void NeverSleep();
    /// Unix seconds.
    static std::string GetTimeStamp();
    /// Sunday is 0.
    static int GetDayNumInWeek();
    static std::string ComputeStringMd5(std::string_view dataIn);
    static void OpenUrl(const std::string& url);

    /// Whether the first touch is on a UI element; false without a touch.
    static bool IsPointerOverGameObject();
    /// The same, with the topmost element.
    static bool GetPointerOverGameObject(Ref<SceneObject>& pressObject);

    /// Depth first, inactive objects too.
    static Ref<Transform> FindChildRecursion(Transform& parent, std::string_view name);
    /// The names from `root`, or from the top of the hierarchy, down to `child`.
    static std::string GetAbsolutePath(Transform& child, const Ref<Transform>& root = nullptr,
                                       std::string_view separator = "/");

    static void Describe(Type<GameUtility>& type);
};
