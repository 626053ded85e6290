/*
 * Hands out pooled loaders, each completed by the callback from `Receiver`, and describes them to
 * scripts. The callback remembers the use it was made for, and `Dispose` ends that use, so a late
 * result cannot land in the loader's next wait.
 */
#include "streaming/resources/Loader.h"

#include "engine/reflect/Type.h"
#include "packagefs/runtime/CacheFactory.h"

namespace Tessel {

Ref<Loader> Loader::Create() {
    Ref<Loader> loader = CacheFactory<Loader>::New();
    loader->pooled_ = false;
    return loader;
}

void Loader::Dispose() {
    asset = nullptr;
    isDone = false;
    ++use_;
    // The flag keeps a second `Dispose` from putting the same object into the pool twice.
    if (!std::exchange(pooled_, true)) CacheFactory<Loader>::Recycle(this);
}

CallBackObject Loader::Receiver() {
    return {this, [this, use = use_](int, const Ref<Object>& loaded) {
                // A callback made in use 4 finds 5 after a `Dispose` and leaves the loader alone.
                // An empty result still sets `isDone`, so a failed load ends the wait too.
                if (use != use_) return;
                asset = loaded;
                isDone = true;
            }};
}

void Loader::Describe(Type<Loader>& type) {
    type.Constructor<>()
        .Function("Create", &Create)
        .Field("asset", &Loader::asset)
        .Field("isDone", &Loader::isDone)
        .Method("IsDone", &Loader::IsDone)
        .Method("Progress", &Loader::Progress)
        .Method("Dispose", &Loader::Dispose)
        // Lets a script step it like any other sequence.
        .Method("MoveNext", [](const Loader& loader) { return !loader.IsDone(); })
        .Property("Current", [](const Loader&) { return Value(); })
        .Method("Reset", [](const Loader&) {});
}

}  // namespace Tessel
