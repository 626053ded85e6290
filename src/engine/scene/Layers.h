#pragma once

#include <string>
#include <string_view>

#include "engine/object/Ref.h"

namespace Vessa {

/// The names of the 32 layers. The engine knows "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4 and "UI"
/// 5; the app names the rest.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUi = 5;
    /// A mask has the bit `1 << layer` set for each of its layers.
    static constexpr int kEverything = -1;

    static void SetName(int layer, std::string name);
    static std::string LayerToName(int layer);
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view name);

    /// 0 for a layer that does not exist.
    static constexpr int MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1 << layer : 0; }
    static int MaskOf(std::string_view name) { return MaskOf(NameToLayer(name)); }

    static void Describe(Type<Layers>& type);
};

}  // namespace Vessa
