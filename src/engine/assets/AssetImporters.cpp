/*
 * Turns stored files into engine objects in two steps, using a registry that maps a file's
 * extension to an importer. Decode yields plain data wrapped in a deferred function, and Make runs
 * that function and names what comes out. The JSON formats share one path, which lists the
 * references in the first step and keeps the parsed document for the second. Pick matches parts by
 * name, so it has to come after Make.
 */
#include "engine/assets/AssetImporters.h"

#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/base/Text.h"
#include "engine/object/TextAsset.h"
#include "engine/reflect/TypeInfo.h"

namespace Vessa {
namespace {

DecodedAsset DecodeJson(Json parsed, std::function<Ref<Object>(const Json&, const AssetResolver&)> read) {
    // Shared, because the function returned below outlives this call and a std::function must be
    // copyable.
    const auto json = std::make_shared<const Json>(std::move(parsed));
    return {[=](const AssetResolver& assets) { return AssetObjects{read(*json, assets)}; }, ReferencedAssets(*json)};
}

Json ParseJson(const AssetFile& file) {
    return Json::Parse(WithoutByteOrderMark(AsText(file.content)));
}

template <auto Read>
DecodedAsset DecodeHierarchy(AssetFile file) {
    Json json = ParseJson(file);
    // A stored name wins; without one, "Rooms/hall.prefab" is read as "hall".
    if (!json.Find("name")) json.Set("name", AssetNameOf(file.path));
    return DecodeJson(std::move(json), Read);
}

AssetImporter RecordImporter(const TypeInfo& type) {
    // Only a reference to the type is captured, so the TypeInfo must outlive the importer.
    const auto read = [&type](const Json& json, const AssetResolver& assets) {
        Ref<Object> record = Cast<Object>(ReadRecord(json, type, assets));
        if (const Ref<DataAsset> data = Cast<DataAsset>(record)) data->OnAfterDeserialize();
        return record;
    };
    return {[read](const AssetFile& file) { return DecodeJson(ParseJson(file), read); }};
}

struct Registry {
    StringMap<AssetImporter> importers = {
        {".prefab", {&DecodeHierarchy<&ReadTemplate>}},
        {".scene", {&DecodeHierarchy<&ReadScene>}},
        {".asset", RecordImporter(TypeOf<Object>())},
    };
};

}  // namespace

void AssetImporters::Add(std::initializer_list<std::string_view> extensions, const AssetImporter& importer) {
    for (const std::string_view extension : extensions) {
        Immortal<Registry>().importers.insert_or_assign(std::string(extension), importer);
    }
}

void AssetImporters::AddRecord(std::string_view extension, const TypeInfo& type) {
    Add({extension}, RecordImporter(type));
}

const AssetImporter* AssetImporters::Find(std::string_view path) {
    const auto& importers = Immortal<Registry>().importers;
    const auto found = importers.find(AssetExtensionOf(path));
    return found == importers.end() ? nullptr : &found->second;
}

DecodedAsset AssetImporters::Decode(const AssetImporter* importer, AssetFile file) {
    if (importer) return importer->decode(std::move(file));
    // The bytes are moved out on the first run, hence the mutable lambda; a second run could not
    // count on them.
    return {[content = std::move(file.content)](const AssetResolver&) mutable {
        return AssetObjects{New<TextAsset>(std::move(content))};
    }};
}

AssetObjects AssetImporters::Make(const DecodedAsset& decoded, std::string_view path, const AssetResolver& assets) {
    AssetObjects objects = decoded.make(assets);
    for (const Ref<Object>& object : objects) {
        if (object && object->Name().empty()) object->SetName(std::string(AssetNameOf(path)));
    }
    return objects;
}

AssetObjects AssetImporters::Import(AssetFile file, const AssetResolver& assets) {
    // Copied first, because the file is moved away in the same expression that still needs its
    // path.
    const std::string path = file.path;
    return Make(Decode(Find(path), std::move(file)), path, assets);
}

// The first match wins, and an empty part matches any name. For a component type, the first scene
// object that passes the name test settles the answer, whatever its GetComponent gives; later
// objects are not looked at.
Ref<Object> AssetImporters::Pick(const AssetObjects& objects, std::string_view part, const TypeInfo& type) {
    for (const Ref<Object>& object : objects) {
        if (!object || (!part.empty() && object->Name() != part)) continue;
        if (object->GetType().IsA(type)) return object;
        if (const auto root = Cast<SceneObject>(object); root && type.IsA(TypeOf<Component>())) {
            return root->GetComponent(type);
        }
    }
    return nullptr;
}

}  // namespace Vessa
