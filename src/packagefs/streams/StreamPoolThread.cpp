/*
 * Opens files on a worker thread so that the main thread finds streams ready. Tick sends batches
 * through threadRequest, the worker opens them in AnswerRequests and passes them back through
 * threadResponse, and Deliver files the streams under their path. A queue's batches are touched
 * only between TryTake and Give. StreamObjectDic and the request counts stay with the main thread.
 * When nothing is outstanding or left to ask for, Tick raises abort and the worker ends.
 */
#include "packagefs/streams/StreamPoolThread.h"

#include <algorithm>

#include "engine/frame/FrameLoop.h"
#include "packagefs/runtime/CacheFactory.h"
#include "packagefs/runtime/Lookup.h"

namespace Tessel {
namespace {

constexpr std::chrono::milliseconds kPollInterval(10);

/// A file that does not open gets a short batch; the main thread meets the error itself if it needs the file.
void OpenBatch(StreamObject& batch) {
    try {
        while (std::ssize(batch.stream) < batch.requesting) batch.stream.push_back(StreamPool::OpenStream(batch.path));
    } catch (const std::exception& error) {
        Log::Warning(error.what());
    }
}

}  // namespace

StreamPtr StreamObject::GetStream() {
    if (stream.empty()) return StreamPool::OpenStream(path);
    StreamPtr ready = std::move(stream.front());
    stream.pop_front();
    return ready;
}

std::shared_ptr<StreamPoolThread> StreamPoolThread::Start() {
    auto cache = std::make_shared<StreamPoolThread>();
    TickManager::AddTick(cache);
    // The worker gets a bare pointer, so it must be joined before the object goes. Without a
    // worker, GetStream still opens files on demand.
    if (TesselConfig::threadStream) cache->worker_ = std::thread(&StreamPoolThread::OpenIO, cache.get());
    // The weak pointer keeps this hook from prolonging the cache's life.
    FrameLoop::AtShutdown([weak = std::weak_ptr(cache)] {
        if (const auto running = weak.lock()) running->Join();
    });
    return cache;
}

void StreamPoolThread::SetCache(const std::string& path, int num) {
    StreamObject& entry = StreamObjectDic.try_emplace(path, StreamObject{path, num}).first->second;
    // Repeated requests do not add up: 5 and then 8 make a target of 8.
    entry.cacheNum = std::max(entry.cacheNum, num);
}

StreamPtr StreamPoolThread::GetStream(const std::string& path) {
    refresh = true;
    StreamObject* entry = Lookup(StreamObjectDic, path);
    return entry ? entry->GetStream() : StreamPool::OpenStream(path);
}

bool StreamPoolThread::ExistCache(std::string_view path) const {
    const StreamObject* entry = Lookup(StreamObjectDic, path);
    return entry && !entry->stream.empty();
}

void StreamPoolThread::Forget(const std::string& path) {
    StreamObjectDic.erase(path);
}

void StreamPoolThread::Tick() {
    if (abort) return;
    // Tick does not wait for a queue the worker holds; it tries again next frame.
    if (threadResponse.TryTake()) {
        for (auto& batch : std::exchange(threadResponse.batches, {})) Deliver(std::move(batch));
        threadResponse.Give();
    }
    if (refresh && threadRequest.TryTake()) {
        refresh = false;
        for (auto& [path, entry] : StreamObjectDic) Request(entry);
        threadRequest.Give();
    }
    // While `refresh` is up the request queue was busy, and there may be more to ask for.
    if (totalReqNum == 0 && !refresh) abort = true;
}

void StreamPoolThread::Deliver(std::unique_ptr<StreamObject> batch) {
    // Settles the number asked for, not the number opened. If 3 of 5 files opened, the count still
    // falls by 5, and the target drops to 0 so that the failing file is not pursued.
    totalReqNum -= batch->requesting;
    // The path may have been forgotten meanwhile; its streams are then released by the clear
    // below.
    if (StreamObject* entry = Lookup(StreamObjectDic, batch->path)) {
        entry->requesting -= batch->requesting;
        if (std::ssize(batch->stream) < batch->requesting) entry->cacheNum = 0;
        entry->stream.insert(entry->stream.end(), batch->stream.begin(), batch->stream.end());
    }
    // The batch object is reused, and would otherwise hold on to these streams.
    batch->stream.clear();
    CacheFactory<StreamObject>::Recycle(std::move(batch));
    refresh = true;
}

void StreamPoolThread::Request(StreamObject& entry) {
    const bool hasTarget = entry.cacheNum >= 1;
    const int count = hasTarget ? TesselConfig::threadOpenFileNum : entry.GetNeedRequest();
    if (count < 1) return;
    // A target is worked off in full batches and may end below zero: with 12 wanted and batches of
    // 5 it goes to 7, 2 and -3, which requests 15 streams.
    if (hasTarget) entry.cacheNum -= count;
    entry.requesting += count;
    totalReqNum += count;

    std::unique_ptr<StreamObject> batch = CacheFactory<StreamObject>::New();
    batch->path = entry.path;
    batch->requesting = count;
    threadRequest.batches.push_back(std::move(batch));
}

void StreamPoolThread::OpenIO() {
    while (!abort) {
        AnswerRequests();
        std::this_thread::sleep_for(kPollInterval);
    }
    // On the way out the worker empties both queues, so that streams nobody collected are let go.
    for (Queue* queue : {&threadRequest, &threadResponse}) {
        while (!queue->TryTake()) std::this_thread::yield();
        queue->batches.clear();
        queue->Give();
    }
}

void StreamPoolThread::AnswerRequests() {
    if (!threadRequest.TryTake()) return;
    Batches batches = std::exchange(threadRequest.batches, {});
    // The queue is given back before files are opened, so slow disk work does not keep Tick from
    // adding requests.
    threadRequest.Give();
    if (batches.empty()) return;

    for (const auto& batch : batches) OpenBatch(*batch);
    while (!threadResponse.TryTake()) std::this_thread::sleep_for(kPollInterval);
    // Appended, because earlier answers may still be waiting for a Tick.
    std::move(batches.begin(), batches.end(), std::back_inserter(threadResponse.batches));
    threadResponse.Give();
}

void StreamPoolThread::Join() {
    // Raised before the join, since the worker's loop ends only on this flag. The join may still
    // wait for a batch that is being opened.
    abort = true;
    if (worker_.joinable()) worker_.join();
}

}  // namespace Tessel
