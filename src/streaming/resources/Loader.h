#pragma once

#include "streaming/resources/LoadTypes.h"

namespace Tessel {

/// What a sequence or a script waits on for a load: `co_await loader`, then read `asset`.
class Loader final : public AsyncOperation {
public:
    /// From the pool.
    static Ref<Loader> Create();

    bool IsDone() const override { return asset || isDone; }
    float Progress() const { return 1; }
    /// Clears it and gives it back to the pool; the asset stays referenced. A load that is still under way no longer
    /// reaches it.
    void Dispose();

    /// The callback that ends this wait.
    CallBackObject Receiver();

    static void Describe(Type<Loader>& type);

    Ref<Object> asset;
    bool isDone = false;

private:
    /// Tells one use of a pooled loader from the next.
    int use_ = 0;
    bool pooled_ = false;
};

}  // namespace Tessel
