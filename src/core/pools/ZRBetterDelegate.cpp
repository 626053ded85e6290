/*
 * Runs deferred calls and empties the pools of their records. An invocation joins the caller's
 * arguments and the stored ones into one list, tries the callback with it, and logs the types if
 * they do not fit. Pools are registered by the function that empties them.
 */
#include "core/pools/ZRBetterDelegate.h"

#include <set>

#include "core/pools/CustomDataStructHelper.h"
#include "engine/base/Text.h"

namespace CustomDataStruct {
namespace {

struct Pools {
    std::mutex mutex;
    // A pool registers again for every record it makes; the set keeps one entry for each function.
    std::set<void (*)()> instanceList;
};

std::string ShortNameOf(const std::type_info& type) {
    return Helper::HandleTypeFullName(Demangle(type.name()));
}

void LogMismatch(const std::type_info& callback, std::span<const DelegateArgument> arguments) {
    std::vector<std::string> names;
    for (const DelegateArgument& argument : arguments) names.push_back(ShortNameOf(*argument.type));
    std::string text = Format("{0} signature not match!", ShortNameOf(callback));
    if (!names.empty()) text += Format("{0} params are : ", names.size()) + Join(names, ", ");
    Log::Error(text);
}

}  // namespace

void IDelegateAction::InvokeWith(Arguments arguments, std::size_t count) {
    // Taking the record out first makes a repeated call, even one from inside the callback, find
    // nothing. The local owner returns the record to its pool on every way out, including an
    // exception.
    const auto record = std::move(record_);
    if (!record) return;
    // The stored arguments are written right behind the extra ones: with 2 extra and 1 stored, the
    // span covers 3 entries.
    const std::span all(arguments.data(), count + record->ListStored(&arguments[count]));
    if (!record->mCallback.TryCall(all)) LogMismatch(record->mCallback.CallbackType(), all);
}

void ZRBetterDelegate::Add(void (*emptyPool)()) {
    Pools& pools = Immortal<Pools>();
    const std::lock_guard lock(pools.mutex);
    pools.instanceList.insert(emptyPool);
}

void ZRBetterDelegate::Cleanup() {
    Pools& pools = Immortal<Pools>();
    std::unique_lock lock(pools.mutex);
    const auto registered = std::exchange(pools.instanceList, {});
    // Emptying a pool destroys records with their callbacks and stored values. Their destructors
    // may ask for a new action, which would need this mutex in `Add`.
    lock.unlock();
    for (const auto emptyPool : registered) emptyPool();
}

}  // namespace CustomDataStruct
