/*
 * Keeps the registered draw sources and turns them into sorted draws for one view. Collect sets up
 * the view, lets each source of a place call Begin and Add, then sorts what was gathered. Sources
 * register through SetDrawn and remember their slot; the lists are shared by the whole program,
 * while groups and items belong to one DrawList and last until its next Collect.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Vessa {
namespace {

/// In the order in which they came, which decides between draws that nothing else does. One that left leaves a null.
struct Sources {
    std::vector<DrawSource*> scene;
    std::vector<DrawSource*> overlay;
    // Counts the nulls of both lists together.
    std::size_t gaps = 0;
};

// Nowhere would end up in the scene list, so SetDrawn rules it out before calling this.
std::vector<DrawSource*>& SourcesOf(DrawSource::Place place) {
    return place == DrawSource::Place::Overlay ? Immortal<Sources>().overlay : Immortal<Sources>().scene;
}

/// Sorts by a key that is computed once for each item; equal ones keep their order.
template <class KeyOf>
void SortBy(std::vector<DrawList::Item>& items, KeyOf keyOf) {
    // Kept between calls to reuse their memory, so `keyOf` must not sort with the same function
    // again, nor may two threads do so at once.
    static std::vector<std::pair<std::invoke_result_t<KeyOf, DrawList::Item>, std::uint32_t>> keys;
    static std::vector<DrawList::Item> sorted;
    keys.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) keys.emplace_back(keyOf(items[i]), i);
    // The index in each pair settles ties, which keeps equal items in order although std::sort
    // alone does not.
    std::sort(keys.begin(), keys.end());
    sorted.clear();
    for (const auto& key : keys) sorted.push_back(items[key.second]);
    items.swap(sorted);
}

int IdOf(const SortingGroup* group) {
    return group ? group->InstanceId() : 0;
}

}  // namespace

void DrawSource::SetDrawn(Place place) {
    if (place == place_) return;
    if (place_ != Place::Nowhere) {
        // A null instead of an erase, so that the slots of the other sources stay right.
        SourcesOf(place_)[slot_] = nullptr;
        ++Immortal<Sources>().gaps;
    }
    place_ = place;
    if (place == Place::Nowhere) return;
    // Closing the gaps here keeps the lists short even when nothing is ever drawn.
    if (Immortal<Sources>().gaps * 2 > Immortal<Sources>().scene.size() + Immortal<Sources>().overlay.size())
        CloseGaps();
    // Has to follow CloseGaps, which may shorten the list. A source that returns or changes place
    // joins at the end.
    slot_ = SourcesOf(place).size();
    SourcesOf(place).push_back(this);
}

void DrawSource::CloseGaps() {
    Immortal<Sources>().gaps = 0;
    for (const Place place : {Place::Scene, Place::Overlay}) {
        std::vector<DrawSource*>& sources = SourcesOf(place);
        std::erase(sources, nullptr);
        for (std::size_t slot = 0; slot < sources.size(); ++slot) sources[slot]->slot_ = slot;
    }
}

void DrawList::Collect(DrawSource::Place place, Purpose purpose, const Camera* camera, const Matrix4x4& worldToClip) {
    // The view has to be set before the sources run, because Sees and IsForShadows answer from it
    // during Submit.
    camera_ = camera;
    purpose_ = purpose;
    layerMask_ = camera ? camera->cullingMask : Layers::kEverything;
    frustum_ = Frustum::From(worldToClip);
    eye_ = camera ? Plane::Through(camera->GetTransform().Position(), camera->GetTransform().Forward()) : Plane{{}, 0};
    groups_.clear();
    opaque_.clear();
    transparent_.clear();

    const std::vector<DrawSource*>& sources = SourcesOf(place);
    for (std::size_t slot = 0; slot < sources.size(); ++slot) {
        if (sources[slot]) Guarded([&] { sources[slot]->Submit(*this); });
    }
    SortOpaque();
    SortTransparent();
}

void DrawList::Add(const Draw& draw) {
    if (!draw.mesh || !draw.material || draw.indexCount == 0 || groups_.empty()) return;
    const auto& subMeshes = draw.mesh->Data().subMeshes;
    if (draw.subMesh < 0 || draw.subMesh >= std::ssize(subMeshes) || subMeshes[draw.subMesh].empty()) return;

    // A group that keeps its order gets one queue for all its draws; with equal keys, the order of
    // adding then decides.
    const int queue = groups_.back().keepsOrder ? RenderQueue::kTransparent : draw.material->Queue();
    const Item item{draw, static_cast<std::uint32_t>(groups_.size() - 1), queue};
    if (queue <= RenderQueue::kLastOpaque) {
        opaque_.push_back(item);
    } else if (!IsForShadows()) {
        transparent_.push_back(item);
    }
}

float DrawList::DistanceOf(Vector3 point) const {
    const float distance = eye_.DistanceTo(point);
    // A NaN would break the strict ordering that std::sort requires.
    return std::isnan(distance) ? 0 : distance;
}

void DrawList::SortOpaque() {
    // Like with like, so that little state changes and the parts of a batch meet; then from near to far.
    SortBy(opaque_, [&](const Item& item) {
        const Draw& draw = item.draw;
        return std::tuple(item.queue, draw.material->InstanceId(), draw.mesh->InstanceId(), draw.subMesh,
                          draw.firstIndex, DistanceOf(GroupOf(item).bounds.center));
    });
}

void DrawList::SortTransparent() {
    SortBy(transparent_, [&](const Item& item) {
        const DrawGroup& group = GroupOf(item);
        const SortingGroup* outer = group.outerGroup;
        const SortingGroup* inner = group.innerGroup;
        // Negated to put the farthest first: distances 10 and 3 become -10 and -3.
        const auto own = std::tuple(group.place, item.queue, -DistanceOf(group.bounds.center));
        // The fillers give both returns the same type. A draw outside any group thus competes by
        // its own key with whole groups.
        if (!outer) return std::tuple(own, 0, SortingPlace(), 0, own);
        const auto whole =
            std::tuple(outer->Place(), RenderQueue::kTransparent, -DistanceOf(outer->GetTransform().Position()));
        // All draws of an outer group share `whole`, so nothing from outside comes between them.
        // The id separates two groups that tie, and the inner group repeats this one level down.
        return std::tuple(whole, IdOf(outer), inner ? inner->Place() : group.place, IdOf(inner), own);
    });
}

}  // namespace Vessa
