#pragma once

// What the asset targets share: one file of a bundle, imported as a bundle load imports it, the decode step and then
// the make step on the main thread. Its "@path" references find stand-ins for the bundle's other files. Whatever it
// made is destroyed and a frame runs, so that nothing is left over from one run to the next.

#include <functional>
#include <string>

#include "FuzzTarget.h"
#include "engine/assets/AssetImporters.h"
#include "engine/frame/FrameLoop.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/TypeInfo.h"

namespace Fuzz {

/// A built-in asset of each kind that a reference may want; a reference finds the first of its type, as it would find
/// another file of the bundle. The template is the module's, and there only when the module's types are described.
inline constexpr std::string_view kStandIns[] = {"White", "Circle",      "DefaultMaterial", "Cube",
                                                 "Lit",   "DefaultFont", "emoji",           "DialogButton"};

inline Vessa::Ref<Vessa::Object> StandIn(std::string_view, const Vessa::TypeInfo& type) {
    for (const std::string_view name : kStandIns) {
        Vessa::Ref<Vessa::Object> asset = Vessa::BuiltinAssets::Load(name);
        if (asset && asset->GetType().IsA(type)) return asset;
    }
    return nullptr;
}

/// Imports the file, hands what it became to `use` (what the program does next with such an asset, where the import
/// alone leaves most of the file unread), and destroys it all.
inline int ImportAsset(Vessa::AssetFile file, const std::function<void(const Vessa::AssetObjects&)>& use = {}) {
    Vessa::AssetObjects objects;
    Guarded([&] {
        objects = Vessa::AssetImporters::Import(std::move(file), &StandIn);
        if (use) use(objects);
    });
    for (const Vessa::Ref<Vessa::Object>& object : objects) Guarded([&] { Vessa::DestroyImmediate(object); });
    objects.clear();
    Vessa::ObjectTemplate::DestroyUnused();
    Vessa::FrameLoop::Step(1.0 / 60);
    return 0;
}

/// The bytes as the whole of a file at `path`, whose extension picks the importer.
inline int ImportAsset(std::string path, const std::uint8_t* data, std::size_t size) {
    return ImportAsset({std::move(path), Vessa::Bytes(data, data + size)});
}

}  // namespace Fuzz
