/*
 * Gives sorting layers their numbers in order of first use and describes the sorting group to
 * reflection. The names are shared by the whole program.
 */
#include "engine/render/Sorting.h"

#include <algorithm>
#include <deque>

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct LayerNames {
    std::deque<std::string> names = {"Default"};
};

}  // namespace

int SortingLayers::ValueOf(std::string_view name) {
    if (name.empty()) return 0;
    auto& names = Immortal<LayerNames>().names;
    const auto index = std::ranges::find(names, name) - names.begin();
    // The index was taken before the append, so it is already the new name's position: after
    // "Default", the first new name gets 1.
    if (index == std::ssize(names)) names.emplace_back(name);
    return static_cast<int>(index);
}

const std::string& SortingLayers::NameOf(int value) {
    return At(Immortal<LayerNames>().names, value);
}

void SortingGroup::Describe(Type<SortingGroup>& type) {
    type.Property("sortingOrder", &SortingGroup::SortingOrder, &SortingGroup::SetSortingOrder, Script | Stored)
        .Property("sortingLayerName", &SortingGroup::SortingLayerName, &SortingGroup::SetSortingLayerName,
                  Script | Stored);
}

}  // namespace Vessa
