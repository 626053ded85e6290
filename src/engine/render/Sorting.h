#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

/// Named layers that order draws before anything else does. "Default" is 0; each other name comes after those that were
/// used before it.
class SortingLayers {
public:
    /// An empty name means "Default".
    static int ValueOf(std::string_view name);
    static const std::string& NameOf(int value);
};

/// Higher is drawn later: first by layer, then by order.
struct SortingPlace {
    int layer = 0;
    int order = 0;

    auto operator<=>(const SortingPlace&) const = default;  // NOLINT(modernize-use-nullptr): the check misreads it
};

/// Sorts the renderers under it as one, at its own place; their own places order them only among each other.
class SortingGroup : public Component {
public:
    SortingPlace Place() const { return place_; }
    int SortingOrder() const { return place_.order; }
    void SetSortingOrder(int order) { place_.order = order; }
    const std::string& SortingLayerName() const { return SortingLayers::NameOf(place_.layer); }
    void SetSortingLayerName(std::string_view name) { place_.layer = SortingLayers::ValueOf(name); }

    /// Rises whenever a group is enabled, disabled or moved.
    static std::uint32_t Revision() { return revision_; }

    static void Describe(Type<SortingGroup>& type);

private:
    void OnEnable() override { ++revision_; }
    void OnDisable() override { ++revision_; }
    void OnParentChanged() override { ++revision_; }

    static inline std::uint32_t revision_ = 0;

    SortingPlace place_;
};

}  // namespace Vessa
