/*
 * Lends streams by path and takes them back for reuse. Idle streams wait in a queue for their
 * path, while streamPathDic remembers by address which queue a lent stream came from. Open fills
 * that record, Recycle consults it, and Release cuts the link so that late returns are closed.
 */
#include "packagefs/streams/StreamPool.h"

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"

namespace Tessel {

StreamPool& StreamPool::Instance() {
    return Immortal<StreamPool>();
}

StreamPtr StreamPool::Open(const std::string& path) {
    IdleStreams& idle = freeCacheStreamDic[path];
    if (idle.empty()) {
        StreamPtr stream = cache ? cache->GetStream(path) : OpenStream(path);
        // Assigning replaces a leftover entry of a dropped stream that had the same address.
        streamPathDic[stream.get()] = {stream, &idle};
        return stream;
    }
    StreamPtr stream = std::move(idle.front());
    idle.pop_front();
    return stream;
}

StreamPtr StreamPool::Create(const std::string& path) {
    Release(false);
    try {
        return std::make_shared<FileStream>(path, FileStream::Mode::Update);
    } catch (const Error& error) {
        Debug::LogException(error, "");
    }
    // Closing the lent streams breaks their readers, so it waits until the first try has failed. A
    // second failure goes to the caller.
    Release(true);
    return std::make_shared<FileStream>(path, FileStream::Mode::Update);
}

void StreamPool::Recycle(StreamPtr stream) {
    if (!stream) return;
    const Membership* member = Lookup(streamPathDic, stream.get());
    // An expired entry is of a stream that was dropped instead of returned, and whose address this one now has.
    IdleStreams* home = member && !member->stream.expired() ? member->home : nullptr;
    // With streamCacheNum at 30, a stream that comes back to 30 idle ones is closed.
    if (home && TesselConfig::recycle && !FrameLoop::IsShuttingDown() &&
        std::ssize(*home) < TesselConfig::streamCacheNum) {
        home->push_back(std::move(stream));
    } else {
        // The entry goes while the stream still owns its address; for a stream that was never lent
        // this erases nothing.
        streamPathDic.erase(stream.get());
        stream->Close();
    }
}

void StreamPool::Release(bool forceClose) {
    for (const auto& [path, idle] : freeCacheStreamDic) {
        for (const StreamPtr& stream : idle) {
            streamPathDic.erase(stream.get());
            stream->Close();
        }
    }
    freeCacheStreamDic.clear();
    // The queues these pointers led to were just destroyed, so none may be followed again.
    for (auto& [address, member] : streamPathDic) member.home = nullptr;
    if (!forceClose) return;

    for (const auto& [address, member] : std::exchange(streamPathDic, {})) {
        // The records are weak, so streams that were dropped without being returned are skipped.
        if (const StreamPtr stream = member.stream.lock()) stream->Close();
    }
    if (cache) cache->Dispose();
}

bool StreamPool::ExistCache(std::string_view path) const {
    const IdleStreams* idle = Lookup(freeCacheStreamDic, path);
    return idle && !idle->empty();
}

}  // namespace Tessel
