#pragma once

#include "engine/assets/AssetImporters.h"
#include "engine/base/MainThread.h"
#include "engine/base/RecyclingAllocator.h"

namespace Vessa {

class AssetBundle;

/// A load that goes on at the start of each frame, within a time budget that all of them share, oldest first. Reading
/// and making objects happen on the main thread, decoding on a worker. Dropping the last handle abandons it.
class LoadRequest : public AsyncOperation {
public:
    /// Of each frame, in seconds. The step that crosses it is the frame's last.
    static constexpr double kFrameBudget = 0.004;

    bool IsDone() const final { return !inFlight_; }

protected:
    enum class Progress { Moved, Waiting, Done };

    LoadRequest();
    /// Does one small piece of the work.
    virtual Progress Step() = 0;

private:
    static void AdvanceAll();

    std::optional<InFlight> inFlight_ = InFlight();
};

class BundleRequest final : public LoadRequest {
public:
    explicit BundleRequest(std::function<Ref<AssetBundle>()> load) : load_(std::move(load)) {}

    /// Empty until it is done, and when it failed.
    const Ref<AssetBundle>& Bundle() const { return bundle_; }

private:
    Progress Step() override;

    std::function<Ref<AssetBundle>()> load_;
    Ref<AssetBundle> bundle_;
};

/// Loads some assets of a bundle, and ahead of them all that they refer to.
class AssetRequest final : public LoadRequest {
public:
    /// Use `AssetBundle::LoadAssetAsync`.
    AssetRequest(AssetBundle& bundle, std::size_t first, std::size_t count, std::string_view part,
                 const TypeInfo& type);

    // One for each asset that is loaded: their blocks are recycled.
    static void* operator new(std::size_t) { return RecyclingAllocator<AssetRequest>().allocate(1); }
    static void operator delete(void* memory) {
        RecyclingAllocator<AssetRequest>().deallocate(static_cast<AssetRequest*>(memory), 1);
    }

    /// Empty until it is done, and when it failed.
    Ref<Object> Asset() const { return IsDone() && !assets_.empty() ? assets_.front() : nullptr; }
    /// Those that could be loaded.
    const AssetObjects& AllAssets() const { return assets_; }

private:
    struct Needed {
        Ref<AssetBundle> bundle;
        std::size_t asset;

        bool operator==(const Needed&) const = default;
    };

    Progress Step() override;
    Progress FollowReferences();

    /// The assets that were asked for, then those that they refer to.
    /// Most requests need only their one asset, whose room is recycled.
    std::vector<Needed, RecyclingAllocator<Needed>> needed_;
    std::size_t askedCount_;
    // How far along `needed_` each phase has come.
    std::size_t begun_ = 0;
    std::size_t followed_ = 0;
    std::size_t made_ = 0;
    std::string part_;
    const TypeInfo& type_;
    AssetObjects assets_;
};

}  // namespace Vessa
