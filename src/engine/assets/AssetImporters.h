#pragma once

#include <functional>
#include <memory>

#include "engine/assets/AssetFile.h"
#include "engine/scene/TemplateReader.h"

namespace Vessa {

/// What one file becomes: its main object first, then its parts, such as a picture's sprite or a model's meshes and
/// clips. A load by type gets the first object of that type; "model.gltf#Walk" gets the first that is also named
/// "Walk". An object without a name is given the file's, less the extension.
using AssetObjects = std::vector<Ref<Object>>;

/// A file after the part of its import that needs no engine object.
struct DecodedAsset {
    /// Runs once, on the main thread. It was made on another, so it captures plain data only.
    std::function<AssetObjects(const AssetResolver& assets)> make;
    /// The "@path" references (without the "@") that `make` will resolve, so that they can be decoded ahead.
    std::vector<std::string> references = {};
};

struct AssetImporter {
    /// Any thread. Raises an `Error` for a malformed file.
    std::function<DecodedAsset(AssetFile file)> decode;
    /// Optional, for the content builder: the names of the companions that `decode` needs.
    std::function<std::vector<std::string>(const AssetFile& file)> companions = {};
    /// False where `decode` never gives references, so that the content builder need not decode the file to learn
    /// what it names.
    bool namesAssets = true;
};

/// An asset of plain stored members, written as a ".asset" file: a JSON object with its "type".
class DataAsset : public Object {
public:
    /// Its stored members are set. An exception fails the load.
    virtual void OnAfterDeserialize() {}
};

/// How files become engine objects, by extension. ".prefab", ".scene" and ".asset" are built in, each room adds its own
/// when it registers its types, and any other file is a `TextAsset`. Main thread only.
class AssetImporters {
public:
    /// A load that goes deeper than this from one asset to the next that it names fails, as one that goes round does.
    static constexpr std::size_t kMaxReferenceDepth = 32;

    /// Extensions are in lower case, with their dot. They replace an earlier importer's.
    static void Add(std::initializer_list<std::string_view> extensions, const AssetImporter& importer);

    /// The usual form: `Data decode(const AssetFile&)` on any thread, then
    /// `AssetObjects make(Data&&, const AssetResolver&)` on the main one, which names no other asset.
    template <class Decode, class Make>
    static void Add(std::initializer_list<std::string_view> extensions, Decode decode, Make make,
                    decltype(AssetImporter::companions) companions = {}) {
        const auto both = [=](AssetFile file) {
            auto data = std::make_shared<decltype(decode(std::move(file)))>(decode(std::move(file)));
            return DecodedAsset{[=](const AssetResolver& assets) { return make(std::move(*data), assets); }};
        };
        Add(extensions, AssetImporter{both, std::move(companions), false});
    }

    /// Files that are the JSON of one described object (`ReadRecord`): `AddRecord(".mat", TypeOf<Material>())`.
    static void AddRecord(std::string_view extension, const TypeInfo& type);

    /// Null for a file that is a `TextAsset`.
    static const AssetImporter* Find(std::string_view path);

    /// The first step, with the importer that `Find` gave. Any thread.
    static DecodedAsset Decode(const AssetImporter* importer, AssetFile file);
    /// The second step.
    static AssetObjects Make(const DecodedAsset& decoded, std::string_view path, const AssetResolver& assets);
    /// Both steps at once. Raises an `Error` for a malformed file.
    static AssetObjects Import(AssetFile file, const AssetResolver& assets = {});

    /// The object that a load of that part and type gets; empty when there is none. A component type picks the
    /// component of a template's root.
    static Ref<Object> Pick(const AssetObjects& objects, std::string_view part, const TypeInfo& type);
};

}  // namespace Vessa
