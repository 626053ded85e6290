#pragma once

#include "core/pools/IdleQueue.h"
#include "engine/base/Immortal.h"

namespace CustomDataStruct {

/// What the scene-load clean-up knows of the pools. Any thread.
class ObjPoolBase {
public:
    /// Disposes of the pools that were first used since the last clean-up, and forgets them.
    static void Cleanup();

    virtual ~ObjPoolBase() = default;
    virtual void Dispose() = 0;

protected:
    static void AddInstance(ObjPoolBase& pool);
};

/// The one pool of plain objects of class `T`. It does not reset them. Any thread.
template <class T>
class ObjPool final : public ObjPoolBase {
public:
    static constexpr std::size_t POOL_SIZE_LIMIT = 1000;

    /// Use the class-level operations.
    ObjPool() { AddInstance(*this); }

    /// The oldest idle object, or a new one.
    static std::unique_ptr<T> Get() {
        std::unique_ptr<T> object = Vessa::Immortal<ObjPool>().pool.Take();
        return object ? std::move(object) : std::make_unique<T>();
    }
    static void Release(std::unique_ptr<T> object) { Vessa::Immortal<ObjPool>().pool.Put(std::move(object)); }
    static std::size_t IdleCount() { return Vessa::Immortal<ObjPool>().pool.Size(); }

    /// The idle objects stay: they are few, and the next scene will want them too.
    void Dispose() override {}

private:
    IdleQueue<T, POOL_SIZE_LIMIT> pool;
};

}  // namespace CustomDataStruct
