/*
 * Makes each asset through the importers, and whatever it names by recursion: Make hands the
 * importer a callback to Resolve, which calls Imported, which calls Make again for an asset not
 * made yet. A count for each named asset decides how long its objects live. When an asset is done
 * with, Forget destroys its objects and Release lowers the counts of those it names, which may
 * forget them in turn.
 */
#include "content/ImportCheck.h"

#include <algorithm>

#include "content/AssetSources.h"
#include "engine/Vocabulary.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/reflect/TypeInfo.h"

namespace Content {
namespace {

void Destroy(const AssetObjects& objects) {
    for (const Ref<Object>& object : objects) DestroyImmediate(object);
    // No frame ends in the tool, and nothing that it made is running.
    Shared::FreeRetired();
}

}  // namespace

ImportCheck::ImportCheck(const AssetSources& sources) : sources_(sources) {
    for (const auto& entry : sources_.References()) {
        // Each asset's references are a set, so one that names another twice still counts once,
        // and Release is due once for it.
        for (const std::string& named : entry.second) ++needed_[named];
    }
}

ImportCheck::~ImportCheck() {
    // An asset in a circle keeps its count above zero, so what it names may still be here.
    for (const auto& entry : made_) Destroy(entry.second);
}

void ImportCheck::Check(const AssetFile& file) {
    ownChecked_.insert(file.path);
    // Kept, made or not, only for those that name it, so that a check that fails does not hold what it made.
    const ScopeExit done([&] {
        // Say A alone names T. Check(A) makes both, then forgets A, which brings T's count to 0
        // and destroys T. A later Check(T) finds it in checked_ and makes nothing.
        if (!needed_.contains(file.path)) Forget(file.path);
    });
    // A text cannot fail: it is made only for an asset that names it.
    if (AssetImporters::Find(file.path) && !checked_.contains(file.path)) Make(file.path, &file);
}

const AssetObjects& ImportCheck::Imported(const std::string& assetPath) {
    if (const auto found = made_.find(assetPath); found != made_.end()) return found->second;
    if (std::ranges::count(making_, assetPath) > 0 || making_.size() >= AssetImporters::kMaxReferenceDepth) {
        throw Error(
            Format("the references go round in a circle or too deep: {0} > {1}", Join(making_, " > "), assetPath));
    }
    Make(assetPath, nullptr);
    return made_.at(assetPath);
}

void ImportCheck::Make(const std::string& assetPath, const AssetFile* file) {
    try {
        making_.push_back(assetPath);
        // Also runs when the making fails, before the handler below, so that the next check does
        // not start with a stale path.
        const ScopeExit unwind([this] { making_.pop_back(); });
        const DecodedAsset decoded =
            AssetImporters::Decode(AssetImporters::Find(assetPath), file ? *file : sources_.Read(assetPath));
        // The right side is evaluated first, so a failure leaves no empty entry for Imported to
        // return as made.
        made_[assetPath] = AssetImporters::Make(
            decoded, assetPath,
            [this](std::string_view reference, const TypeInfo& type) { return Resolve(reference, type); });
        checked_.insert(assetPath);
    } catch (const std::exception& error) {
        throw Error(Format("{0}: {1}", sources_.Files().at(assetPath), error.what()));
    }
}

Ref<Object> ImportCheck::Resolve(std::string_view reference, const TypeInfo& type) {
    const std::string address = std::string(kAssetRoot).append(reference);
    // The whole address is tried first, so that a file whose own name reads like an address with a
    // part is still found.
    const bool whole = sources_.Files().contains(address);
    const AssetAddress parts = whole ? AssetAddress{address, ""} : AssetAddress::Parse(address);
    const std::string path(parts.path);
    if (!sources_.Files().contains(path)) throw Error(Format("there is no asset @{0}", reference));
    Ref<Object> object = AssetImporters::Pick(Imported(path), parts.part, type);
    if (!object) throw Error(Format("@{0} holds no {1}", reference, type.Name()));
    return object;
}

void ImportCheck::Release(const std::string& assetPath) {
    const auto found = needed_.find(assetPath);
    if (found == needed_.end() || --found->second > 0) return;
    // The entry must go, since Check takes its mere presence to mean that the asset is still
    // needed.
    needed_.erase(found);
    // One that failed for those that name it is made again by its own check.
    if (checked_.contains(assetPath) || ownChecked_.contains(assetPath)) Forget(assetPath);
}

void ImportCheck::Forget(const std::string& assetPath) {
    // A second pass would lower the counts of the named assets twice, and destroy them while
    // others still need them.
    if (!forgotten_.insert(assetPath).second) return;
    if (const auto found = made_.find(assetPath); found != made_.end()) {
        Destroy(found->second);
        made_.erase(found);
    }
    // Runs even if nothing was made, since a failed asset holds its counts too.
    for (const std::string& named : sources_.ReferencesOf(assetPath)) Release(named);
}

}  // namespace Content
