#include "core/buffers/StreamBufferPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "core/pools/RingQueue.h"
#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"

namespace CustomDataStruct {
namespace {

std::atomic<int> idleStreams;
std::atomic<int> idleArrays;

/// The idle items of one kind, by size.
template <class Item, std::atomic<int>& count>
class Shelf {
public:
    /// Empty when none of that size is idle.
    Item Take(std::size_t size) {
        const std::lock_guard lock(mutex_);
        const auto queue = queues_.find(size);
        if (queue == queues_.end() || queue->second.IsEmpty()) return {};
        --count;
        return queue->second.Pop();
    }

    void Put(std::size_t size, Item item) {
        const std::lock_guard lock(mutex_);
        ++count;
        queues_[size].Push(std::move(item));
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::size_t, RingQueue<Item>> queues_;
};

/// Knows what it holds, so that what a script recycles twice is not handed out twice.
template <class T, std::atomic<int>& count>
class ScriptShelf {
public:
    Ref<T> Take(std::size_t size) {
        Ref<T> item = shelf_.Take(size);
        held_.erase(item);
        return item;
    }

    void Put(std::size_t size, const Ref<T>& item) {
        if (held_.insert(item).second) shelf_.Put(size, item);
    }

private:
    Shelf<Ref<T>, count> shelf_;
    std::unordered_set<Ref<T>> held_;
};

using Streams = Shelf<std::unique_ptr<StreamBuffer>, idleStreams>;
using Arrays = Shelf<Bytes, idleArrays>;
using ScriptStreams = ScriptShelf<StreamBuffer, idleStreams>;
using ScriptArrays = ScriptShelf<ByteArray, idleArrays>;

template <class Pool, class Stream>
void PutStream(Stream stream) {
    if (!stream || stream->size() == 0) return;
    stream->ClearBuffer();
    stream->ResetStream();
    const std::size_t size = stream->Data().size();
    Immortal<Pool>().Put(size, std::move(stream));
}

/// Zeroes an array that the pool will keep; false for one that it will not.
bool PrepareToKeep(std::span<std::uint8_t> array) {
    if (array.empty() || idleArrays > StreamBufferPool::BUFFER_POOL_SIZE) return false;
    std::fill(array.begin(), array.end(), 0);
    return true;
}

Ref<StreamBuffer> GetScriptStream(int expectedSize, bool canWrite, bool canRead) {
    Ref<StreamBuffer> stream = Immortal<ScriptStreams>().Take(CheckedBufferSize(expectedSize));
    // A script may have disposed of one that it had already recycled.
    if (!stream || stream->size() == 0) return New<StreamBuffer>(expectedSize, canWrite, canRead);
    stream->SetOperate(canWrite, canRead);
    return stream;
}

Ref<ByteArray> GetScriptArray(int expectedSize) {
    const std::size_t size = CheckedBufferSize(expectedSize);
    const Ref<ByteArray> array = Immortal<ScriptArrays>().Take(size);
    return array ? array : New<ByteArray>(size);
}

Ref<ByteArray> DeepCopyForScript(const Value& bytes) {
    if (bytes.IsNil()) return nullptr;
    const ByteSpan source = ByteArray::BytesOf(bytes);
    return source.empty() ? New<ByteArray>(0) : StreamBufferPool::CopyForScript(source);
}

int SizeOf(ByteSpan bytes) {
    return static_cast<int>(std::min<std::size_t>(bytes.size(), std::numeric_limits<int>::max()));
}

}  // namespace

std::unique_ptr<StreamBuffer> StreamBufferPool::GetStream(int expectedSize, bool canWrite, bool canRead) {
    auto stream = Immortal<Streams>().Take(CheckedBufferSize(expectedSize));
    if (!stream) return std::make_unique<StreamBuffer>(expectedSize, canWrite, canRead);
    stream->SetOperate(canWrite, canRead);
    return stream;
}

Bytes StreamBufferPool::GetBuffer(int expectedSize) {
    const std::size_t size = CheckedBufferSize(expectedSize);
    Bytes array = Immortal<Arrays>().Take(size);
    array.resize(size);
    return array;
}

Bytes StreamBufferPool::DeepCopy(ByteSpan bytes) {
    Bytes array = bytes.empty() ? Bytes() : GetBuffer(SizeOf(bytes));
    std::copy(bytes.begin(), bytes.end(), array.begin());
    return array;
}

void StreamBufferPool::RecycleStream(std::unique_ptr<StreamBuffer> stream) {
    PutStream<Streams>(std::move(stream));
}

void StreamBufferPool::RecycleBuffer(Bytes buffer) {
    const std::size_t size = buffer.size();
    if (PrepareToKeep(buffer)) Immortal<Arrays>().Put(size, std::move(buffer));
}

int StreamBufferPool::streamCount() {
    return idleStreams;
}

int StreamBufferPool::bufferCount() {
    return idleArrays;
}

Ref<ByteArray> StreamBufferPool::CopyForScript(ByteSpan bytes) {
    Ref<ByteArray> array = GetScriptArray(SizeOf(bytes));
    std::memmove(array->Data().data(), bytes.data(), bytes.size());
    return array;
}

void StreamBufferPool::RecycleScriptArray(const Ref<ByteArray>& array) {
    if (array && PrepareToKeep(array->Data())) Immortal<ScriptArrays>().Put(array->Length(), array);
}

void StreamBufferPool::Describe(Type<StreamBufferPool>& type) {
    type.Property("streamCount", &streamCount)
        .Property("bufferCount", &bufferCount)
        .Function("GetStream", &GetScriptStream)
        .Function("RecycleStream", &PutStream<ScriptStreams, Ref<StreamBuffer>>)
        .Function("GetBuffer", &GetScriptArray)
        .Function("GetBuffer", [](StreamBuffer& stream) { return CopyForScript(stream.Data()); })
        .Function("GetBuffer", [](StreamBuffer& stream, int start,
                                  int length) { return CopyForScript(Slice(stream.Data(), start, length)); })
        .Function("DeepCopy", &DeepCopyForScript)
        .Function("RecycleBuffer", &RecycleScriptArray);
}

}  // namespace CustomDataStruct
