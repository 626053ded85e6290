#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Vocabulary.h"
#include "engine/assets/AssetImporters.h"

namespace Tessel {

/// One row of the manifest.
struct AssetBundleInfo {
    std::string bundle;
    std::vector<std::string> depBundles;
    /// Full paths.
    std::vector<std::string> assets;

    static void Describe(Type<AssetBundleInfo>& type);
};

/// Which assets exist, and in which bundles. A lookup gives null for what it does not know; what it gives lasts until
/// the database is changed or dropped.
class ITesselDatabase : public DataAsset {
public:
    using Names = std::vector<std::string>;

    virtual const std::string* GetBundlePath(std::string_view assetPath) const = 0;
    virtual bool ExistAssetPath(std::string_view assetPath) const { return GetBundlePath(assetPath) != nullptr; }
    virtual const AssetBundleInfo* GetBundleInfo(std::string_view bundle) const = 0;
    const Names* GetBundleAssetPaths(std::string_view bundle) const;
    const Names* GetDepBundle(std::string_view bundle) const;
    virtual const std::string* LocateAssetBundle(std::string_view bundleName) const = 0;
    virtual const std::string* ShortToAssetPath(std::string_view shortName) const = 0;
    virtual const std::string* ShortToAssetPath(int id) const = 0;

    virtual void Init() {}
    virtual void LogToFile(const std::string& path) const = 0;

    virtual const Names* GetPreLoadAsset() const = 0;
    virtual const Names* GetPreLoadBundle() const = 0;
    /// The bundles that stay loaded.
    virtual const Names* GetAssetStoreAsset() const = 0;
    virtual void AddPreLoadBundle(std::string /*fullPath*/) {}
    virtual void AddPreLoadAsset(std::string /*asset*/) {}
};

/// Knows nothing: what stands in when the manifest cannot be loaded.
class DefaultTesselDatabase : public ITesselDatabase {
public:
    const std::string* GetBundlePath(std::string_view) const override { return nullptr; }
    const AssetBundleInfo* GetBundleInfo(std::string_view) const override { return nullptr; }
    const std::string* LocateAssetBundle(std::string_view) const override { return nullptr; }
    const std::string* ShortToAssetPath(std::string_view) const override { return nullptr; }
    const std::string* ShortToAssetPath(int) const override { return nullptr; }
    void LogToFile(const std::string&) const override {}
    const Names* GetPreLoadAsset() const override { return nullptr; }
    const Names* GetPreLoadBundle() const override { return nullptr; }
    const Names* GetAssetStoreAsset() const override { return nullptr; }
};

/// Raises the `Error` of an operation that a class has only for its interface's sake.
[[noreturn]] void ThrowNotImplemented();

/// Only tells whether a file exists.
class FileListManifest : public ITesselDatabase {
public:
    bool ExistAssetPath(std::string_view assetPath) const override;

    const std::string* GetBundlePath(std::string_view) const override { ThrowNotImplemented(); }
    const AssetBundleInfo* GetBundleInfo(std::string_view) const override { ThrowNotImplemented(); }
    const std::string* LocateAssetBundle(std::string_view) const override { ThrowNotImplemented(); }
    const std::string* ShortToAssetPath(std::string_view) const override { ThrowNotImplemented(); }
    const std::string* ShortToAssetPath(int) const override { ThrowNotImplemented(); }
    void Init() override { ThrowNotImplemented(); }
    void LogToFile(const std::string&) const override { ThrowNotImplemented(); }
    const Names* GetPreLoadAsset() const override { ThrowNotImplemented(); }
    const Names* GetPreLoadBundle() const override { ThrowNotImplemented(); }
    const Names* GetAssetStoreAsset() const override { ThrowNotImplemented(); }
};

}  // namespace Tessel
