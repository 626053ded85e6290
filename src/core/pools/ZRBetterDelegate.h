#pragma once

#include <tuple>

#include "core/pools/DelegateCallback.h"
#include "core/pools/IdleQueue.h"
#include "engine/base/Immortal.h"

namespace CustomDataStruct {

/// A pooled record of a callback and its stored arguments.
class IDelegateBase {
public:
    static constexpr std::size_t kMaxArguments = 3;

    virtual ~IDelegateBase() = default;

    AnyDelegateCallback mCallback;

    /// Writes the stored arguments to `arguments`, and gives their number.
    virtual std::size_t ListStored(DelegateArgument* arguments) const = 0;
    /// Hands this record over to its pool.
    virtual void Release() = 0;
};

/// One deferred call. Invoking it, or dropping it, gives its record back to the pool.
class IDelegateAction {
public:
    /// Calls the callback with `extra` and then the stored arguments, if it takes exactly their types; else logs an
    /// error. A second call does nothing.
    template <class... Extra>
    requires(sizeof...(Extra) <= IDelegateBase::kMaxArguments) void Invoke(const Extra&... extra) {
        InvokeWith({DelegateArgument::Of(extra)...}, sizeof...(Extra));
    }
    void Dispose() { record_.reset(); }

private:
    friend class ZRBetterDelegate;
    using Arguments = std::array<DelegateArgument, 2 * IDelegateBase::kMaxArguments>;

    struct Releaser {
        void operator()(IDelegateBase* record) const { record->Release(); }
    };

    explicit IDelegateAction(IDelegateBase* record) : record_(record) {}
    void InvokeWith(Arguments arguments, std::size_t count);

    std::unique_ptr<IDelegateBase, Releaser> record_;
};

/// Deferred calls that allocate nothing once their pool is warm. There is a pool for each list of stored types.
/// Any thread; a callback runs on the thread that invokes it.
class ZRBetterDelegate {
public:
    static constexpr std::size_t POOL_SIZE_LIMIT = 100;

    template <class... Stored>
    requires(sizeof...(Stored) <= IDelegateBase::kMaxArguments) static IDelegateAction
        GetAction(const AnyDelegateCallback& callback, const Stored&... stored) {
        using Record = DelegateAction<Stored...>;
        std::unique_ptr<Record> record = Record::Pool().Take();
        if (!record) {
            record = std::make_unique<Record>();
            Add([] { Record::Pool().Clear(); });
        }
        record->mCallback = callback;
        record->stored = std::tie(stored...);
        return IDelegateAction(record.release());
    }

    template <class... Stored>
    static std::size_t IdleCount() {
        return DelegateAction<Stored...>::Pool().Size();
    }

    /// Empties the pools that have made a record since the last clean-up.
    static void Cleanup();

private:
    template <class... Stored>
    struct DelegateAction final : IDelegateBase {
        static auto& Pool() { return Vessa::Immortal<IdleQueue<DelegateAction, POOL_SIZE_LIMIT>>(); }

        std::size_t ListStored([[maybe_unused]] DelegateArgument* arguments) const override {
            std::apply([&](const Stored&... values) { ((*arguments++ = DelegateArgument::Of(values)), ...); }, stored);
            return sizeof...(Stored);
        }
        void Release() override { Pool().Put(std::unique_ptr<DelegateAction>(this)); }

        std::tuple<Stored...> stored;
    };

    static void Add(void (*emptyPool)());
};

}  // namespace CustomDataStruct
