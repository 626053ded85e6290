#pragma once

#include <optional>

#include "engine/Vocabulary.h"
#include "engine/assets/Stream.h"

namespace Tessel {

/// A store of named files. Names are exact and case-sensitive. Main thread only.
class iFileSystem {
public:
    virtual ~iFileSystem() = default;

    /// A switch for whoever holds the store; the store itself does not read it.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    /// Its package number.
    virtual int FileNo() const = 0;
    virtual const std::string& GetPath() const = 0;
    /// Where it stands among stores of its kind.
    virtual int GetSort() const = 0;

    virtual std::optional<Bytes> ReadFile(std::string_view file) = 0;
    /// False, with `bytes` emptied, where the store cannot give a file this way.
    virtual bool ReadFile(std::string_view file, Bytes& bytes) = 0;
    /// False where the store cannot take a file this way.
    virtual bool WriteFIle(std::string_view file, ByteSpan bytes) = 0;
    /// A stream of its own over one file; null when there is none. It gives the bytes that were stored or, with
    /// `bundle`, those bytes with the bundle key taken off as well.
    virtual StreamPtr GetStream(std::string_view fileName, bool bundle) = 0;
    virtual StreamPtr GetStream(int blockIndex, bool bundle) = 0;
    virtual bool RemoveFile(std::string_view file) = 0;
    virtual bool RemoveFile(int block) = 0;
    virtual void Close() = 0;
};

using FileStores = std::vector<std::shared_ptr<iFileSystem>>;

/// Says which store and block hold a name.
class iFileMap {
public:
    struct Location {
        iFileSystem* store;
        int blockIndex;
    };

    virtual ~iFileMap() = default;

    virtual bool ExistFile(std::string_view file) const = 0;
    /// Nothing when the name is unknown or its package is not mounted.
    virtual std::optional<Location> GetFileSystem(std::string_view fileName) const = 0;
    /// How many names were ever recorded into that package.
    virtual int GetFileNum(int fileNo) const = 0;
    /// How many names it holds.
    virtual int GetFileNum() const = 0;

    // Null when there is no such file.
    StreamPtr GetBundleStream(std::string_view fileName) const { return GetStream(fileName, true); }
    StreamPtr GetFileStream(std::string_view fileName) const { return GetStream(fileName, false); }

private:
    StreamPtr GetStream(std::string_view fileName, bool bundle) const {
        const std::optional<Location> location = GetFileSystem(fileName);
        return location ? location->store->GetStream(location->blockIndex, bundle) : nullptr;
    }
};

}  // namespace Tessel
