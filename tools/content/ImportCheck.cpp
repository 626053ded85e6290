#include "content/ImportCheck.h"

#include <algorithm>

#include "content/AssetSources.h"
#include "engine/Vocabulary.h"
#include "engine/base/Text.h"
#include "engine/reflect/TypeInfo.h"

namespace Content {

ImportCheck::~ImportCheck() {
    for (const auto& entry : made_) {
        for (const Ref<Object>& object : entry.second) DestroyImmediate(object);
    }
    // No frame ends in the tool, and nothing that it made is running.
    Shared::FreeRetired();
}

void ImportCheck::Make(const std::string& assetPath, const DecodedAsset& decoded) {
    making_.push_back(assetPath);
    AssetObjects objects = AssetImporters::Make(
        decoded, assetPath,
        [this](std::string_view reference, const TypeInfo& type) { return Resolve(reference, type); });
    making_.pop_back();
    made_[assetPath] = std::move(objects);
}

const AssetObjects& ImportCheck::Imported(const std::string& assetPath) {
    if (const auto found = made_.find(assetPath); found != made_.end()) return found->second;
    if (std::ranges::count(making_, assetPath) > 0 || making_.size() >= AssetImporters::kMaxReferenceDepth) {
        throw Error(
            Format("the references go round in a circle or too deep: {0} > {1}", Join(making_, " > "), assetPath));
    }
    const std::string& sourceFile = sources_.Files().at(assetPath);
    try {
        const AssetFile file = sources_.Read(assetPath);
        Make(assetPath, AssetImporters::Decode(AssetImporters::Find(assetPath), file));
    } catch (const std::exception& error) {
        throw Error(Format("{0}: {1}", sourceFile, error.what()));
    }
    return made_.at(assetPath);
}

Ref<Object> ImportCheck::Resolve(std::string_view reference, const TypeInfo& type) {
    const std::string address = std::string(kAssetRoot).append(reference);
    const bool whole = sources_.Files().contains(address);
    const AssetAddress parts = whole ? AssetAddress{address, ""} : AssetAddress::Parse(address);
    const std::string path(parts.path);
    if (!sources_.Files().contains(path)) throw Error(Format("there is no asset @{0}", reference));
    Ref<Object> object = AssetImporters::Pick(Imported(path), parts.part, type);
    if (!object) throw Error(Format("@{0} holds no {1}", reference, type.Name()));
    return object;
}

}  // namespace Content
