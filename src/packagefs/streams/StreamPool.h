#pragma once

#include <deque>

#include "engine/Vocabulary.h"
#include "engine/assets/Stream.h"
#include "engine/base/StringMap.h"

namespace Tessel {

/// Read streams that were opened ahead of need.
class IStreamCache {
public:
    virtual ~IStreamCache() = default;

    /// Asks for at least `num` streams of that file.
    virtual void SetCache(const std::string& path, int num) = 0;
    /// A ready stream, or else one that is opened now.
    virtual StreamPtr GetStream(const std::string& path) = 0;
    virtual bool ExistCache(std::string_view path) const = 0;
    /// Closes what it holds of a file that is about to be deleted.
    virtual void Forget(const std::string& path) = 0;
    /// Opens no more. The streams that are ready can still be taken.
    virtual void Dispose() = 0;
};

/// Lends read streams by path, so that a package is not opened anew for each bundle. Main thread only.
class StreamPool {
public:
    static StreamPool& Instance();
    static StreamPtr OpenStream(const std::string& path) { return std::make_shared<FileStream>(path); }

    /// The stream stands wherever it was left.
    StreamPtr Open(const std::string& path);
    /// A stream for reading and writing, which is not pooled. Idle streams are closed first and, should the file not
    /// open, the lent ones too before a second try.
    StreamPtr Create(const std::string& path);
    /// Keeps the stream for the next `Open`, or closes it: one that the pool did not lend, lent before the last
    /// `Release`, or has no room for.
    void Recycle(StreamPtr stream);
    /// Closes the idle streams. With `forceClose` also the lent ones, whose readers then fail, and stops the cache.
    void Release(bool forceClose);
    bool ExistCache(std::string_view path) const;

    /// Where new streams come from, once it is set.
    std::shared_ptr<IStreamCache> cache;

private:
    /// Oldest first.
    using IdleStreams = std::deque<StreamPtr>;

    struct Membership {
        std::weak_ptr<Stream> stream;
        /// Null after a `Release`: the path may name another file by now.
        IdleStreams* home;
    };

    StringMap<IdleStreams> freeCacheStreamDic;
    /// Every open stream of the pool, lent or idle.
    std::unordered_map<const Stream*, Membership> streamPathDic;
};

}  // namespace Tessel
