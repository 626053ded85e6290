#pragma once

#include <atomic>
#include <map>
#include <thread>

#include "packagefs/runtime/TickManager.h"
#include "packagefs/streams/StreamPool.h"

namespace Tessel {

/// One file's streams: an entry of the cache's table, or a batch on its way through the worker.
struct StreamObject {
    /// Takes the oldest ready stream, or opens one.
    StreamPtr GetStream();
    int GetNeedRequest() const { return cacheNum - requesting - static_cast<int>(stream.size()); }

    std::string path;
    /// Still to be asked for.
    int cacheNum = 0;
    /// Asked for and not delivered.
    int requesting = 0;
    std::deque<StreamPtr> stream;
};

/// Opens streams ahead on a worker thread, in batches, and ends by itself when all are delivered. The main thread never
/// waits for the worker: when a queue is busy, it tries again in the next tick.
class StreamPoolThread final : public IStreamCache, public iTick {
public:
    /// A cache that is on the tick list and, with `TesselConfig::threadStream`, has its worker.
    static std::shared_ptr<StreamPoolThread> Start();
    ~StreamPoolThread() override { Join(); }

    void SetCache(const std::string& path, int num) override;
    StreamPtr GetStream(const std::string& path) override;
    bool ExistCache(std::string_view path) const override;
    void Forget(const std::string& path) override;
    void Dispose() override { abort = true; }

    void Tick() override;
    bool Active() const override { return !abort; }

private:
    using Batches = std::vector<std::unique_ptr<StreamObject>>;

    /// Belongs to whichever thread has set `taken`.
    struct Queue {
        bool TryTake() { return !taken.exchange(true); }
        void Give() { taken = false; }

        std::atomic<bool> taken = false;
        Batches batches;
    };

    void Deliver(std::unique_ptr<StreamObject> batch);
    void Request(StreamObject& entry);
    void OpenIO();
    void AnswerRequests();
    void Join();

    std::map<std::string, StreamObject, std::less<>> StreamObjectDic;
    int totalReqNum = 0;
    bool refresh = true;
    std::atomic<bool> abort = false;
    Queue threadRequest;
    Queue threadResponse;
    std::thread worker_;
};

}  // namespace Tessel
