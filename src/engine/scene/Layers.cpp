/*
 * Keeps one table of layer names for the whole program and answers lookups by number and by name
 * from it.
 */
#include "engine/scene/Layers.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Names {
    std::array<std::string, Layers::kCount> byLayer = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

}  // namespace

void Layers::SetName(int layer, std::string name) {
    At(Immortal<Names>().byLayer, layer) = std::move(name);
}

std::string Layers::LayerToName(int layer) {
    // The mask serves as a range check: layer 40 has mask 0, so the table is not read.
    return MaskOf(layer) != 0 ? Immortal<Names>().byLayer[layer] : std::string();
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Immortal<Names>().byLayer;
    const auto* found = std::ranges::find(names, name);
    // Layers from 6 on start without a name, so an empty query is refused rather than matched to
    // one of them.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void Layers::Describe(Type<Layers>& type) {
    type.Function("NameToLayer", &NameToLayer)
        .Function("LayerToName", &LayerToName)
        .Function("MaskOf", Overload<int>(&MaskOf))
        .Function("MaskOf", Overload<std::string_view>(&MaskOf));
}

}  // namespace Vessa
