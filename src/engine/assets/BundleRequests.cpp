/*
 * Advances pending loads in small steps each frame until the shared time budget is spent. An asset
 * request first begins decoding everything it needs, following references as they become known,
 * and then makes the objects from the back of its list to the front. The list can grow until every
 * entry has been begun and followed; only then does making start.
 */
#include "engine/assets/BundleRequests.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/base/Immortal.h"
#include "engine/frame/Clock.h"
#include "engine/frame/FrameLoop.h"

namespace Vessa {
namespace {

struct PendingLoads {
    std::vector<Weak<LoadRequest>> requests;
    bool scheduled = false;
};

}  // namespace

LoadRequest::LoadRequest() {
    auto& pending = Immortal<PendingLoads>();
    if (!std::exchange(pending.scheduled, true)) FrameLoop::AddSystem(Stage::Input, &AdvanceAll);
    pending.requests.emplace_back(this);
}

void LoadRequest::AdvanceAll() {
    auto& requests = Immortal<PendingLoads>().requests;
    if (requests.empty()) return;

    const double deadline = Clock::Seconds() + kFrameBudget;
    bool timeLeft = true;
    std::size_t kept = 0;
    std::size_t walked = 0;
    for (; timeLeft && walked < requests.size(); ++walked) {
        // The list holds weak handles, so an abandoned request drops out here. The strong one
        // keeps the request alive during its own steps.
        const Ref<LoadRequest> request = requests[walked].Lock();
        if (!request) continue;
        Progress progress = Progress::Moved;
        while (timeLeft && progress == Progress::Moved) {
            if (!Guarded([&] { progress = request->Step(); })) progress = Progress::Done;
            timeLeft = Clock::Seconds() < deadline;
        }
        if (progress == Progress::Done) {
            request->inFlight_.reset();
        } else {
            // Kept requests close the gaps without changing order. If three of five were walked
            // and the second is done, two are kept, one slot is erased, and the unwalked two
            // follow. Indices stay valid even if a step appends a new request.
            requests[kept++] = request;
        }
    }
    requests.erase(requests.begin() + std::ptrdiff_t(kept), requests.begin() + std::ptrdiff_t(walked));
}

LoadRequest::Progress BundleRequest::Step() {
    // The function is taken out of the member first, so it and what it captured are released once
    // the call ends.
    bundle_ = std::exchange(load_, nullptr)();
    return Progress::Done;
}

AssetRequest::AssetRequest(AssetBundle& bundle, std::size_t first, std::size_t count, std::string_view part,
                           const TypeInfo& type)
    : askedCount_(count), part_(part), type_(type) {
    for (std::size_t i = 0; i < count; ++i) needed_.push_back({bundle, first + i});
}

LoadRequest::Progress AssetRequest::Step() {
    if (needed_.empty() || !needed_.front().bundle) return Progress::Done;

    // Comes before following, so newly found assets start decoding while earlier ones are still
    // awaited.
    if (begun_ < needed_.size()) {
        const auto& [bundle, asset] = needed_[begun_++];
        if (bundle && !bundle->IsImported(asset)) bundle->BeginDecoding(asset, true);
        return Progress::Moved;
    }
    if (followed_ < needed_.size()) return FollowReferences();

    // Last found, first made: an asset then finds what it refers to ready, and no one step makes it all.
    const std::size_t index = needed_.size() - ++made_;
    const auto& [bundle, asset] = needed_[index];
    if (index >= askedCount_) {
        if (bundle && !bundle->IsImported(asset)) bundle->Import(asset);
    } else if (Ref<Object> object = bundle->Take(asset, part_, type_)) {
        assets_.push_back(std::move(object));
    }
    if (index > 0) return Progress::Moved;
    std::ranges::reverse(assets_);
    needed_ = {};
    return Progress::Done;
}

LoadRequest::Progress AssetRequest::FollowReferences() {
    // A copy, because push_back below may move the list's entries.
    const Needed referrer = needed_[followed_];
    if (referrer.bundle) {
        const std::vector<std::string>* references = referrer.bundle->DecodedReferences(referrer.asset);
        // The position stays put, so the same asset is tried again next frame.
        if (!references) return Progress::Waiting;
        for (const std::string& reference : *references) {
            const std::string address = std::string(kAssetRoot).append(reference);
            const Ref<AssetBundle> holder = referrer.bundle->HolderOf(address);
            if (!holder) continue;
            const Needed referred{holder, holder->Locate(address)->first};
            // Each asset is listed once, so two that refer to each other do not extend the list
            // forever.
            if (std::ranges::find(needed_, referred) == needed_.end()) needed_.push_back(referred);
        }
    }
    ++followed_;
    return Progress::Moved;
}

}  // namespace Vessa
