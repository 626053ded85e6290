/*
 * Maps the files of a source folder to asset paths and loads them together with the companion
 * files they need. The constructor lists the files, drops those that serve only as companions, and
 * then finds which assets name which others. The order matters, because the last step skips assets
 * that the one before refused and looks names up in the reduced list. Problems in single files are
 * gathered in Refusals so that one run reports them all, while Load throws at once.
 */
#include "content/AssetSources.h"

#include <filesystem>

#include "engine/Vocabulary.h"
#include "engine/assets/AssetImporters.h"
#include "engine/platform/Files.h"

namespace Content {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScript = ".lua";

bool IsScript(std::string_view relativePath) {
    return relativePath.starts_with("Lua/") && relativePath.ends_with(kScript);
}

std::string AssetPathOf(std::string relativePath) {
    if (IsScript(relativePath)) {
        // Only the ending changes: Lua/ui/Main.lua becomes Lua/ui/Main.bytes under the asset root.
        relativePath.replace(relativePath.size() - kScript.size(), kScript.size(), ".bytes");
    }
    return std::string(kAssetRoot) + relativePath;
}

// Passes on the result of the work, or puts the source file's name before the message of whatever
// it throws.
template <class Work>
auto Blaming(const std::string& sourceFile, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        throw Error(Format("{0}: {1}", sourceFile, error.what()));
    }
}

/// A link is followed, unless it leads nowhere or back into a folder that holds it.
void TakeLink(const fs::directory_entry& link, std::set<std::string>& files, const std::string& folder) {
    if (!fs::exists(link.status())) throw Error(Format("{0}: the link leads nowhere", link.path().string()));
    if (fs::is_regular_file(link.status())) {
        // The link's own path is kept, not that of its target, so the asset is named after the
        // place where the link lies.
        files.insert(link.path().lexically_relative(folder));
        return;
    }
    // Climbs from the link's folder to the root of the file system. `equivalent` compares the
    // folders themselves and not their spelling, so a loop is found however the link is written.
    // Without this check the iterator in SourceFiles, which follows folder links, would go round
    // in it.
    for (fs::path holder = fs::absolute(link.path()).parent_path();; holder = holder.parent_path()) {
        if (fs::equivalent(holder, link.path())) {
            throw Error(
                Format("{0}: the link leads back to {1}, which holds it", link.path().string(), holder.string()));
        }
        if (holder == holder.root_path()) return;
    }
}

}  // namespace

AssetSources::AssetSources(const std::string& source, Refusals& refusals)
    : root_((fs::path(source) / kAssetRoot).lexically_normal()) {
    if (!Vessa::Files::FolderExists(root_)) throw Error(Format("there is no folder {0}", root_));
    for (const std::string& relativePath : SourceFiles(root_)) {
        const std::string file = root_ + relativePath;
        // emplace keeps the first file and reports the second. SourceFiles returns sorted paths,
        // so of Lua/a.bytes and Lua/a.lua, which both become Lua/a.bytes, the former stays.
        const auto [entry, isNew] = files_.emplace(AssetPathOf(relativePath), file);
        if (!isNew) refusals.Add(Format("{0}: {1} gives the same asset", file, entry->second));
    }
    DropCompanions(refusals);
    FindReferences(refusals);
}

const std::set<std::string>& AssetSources::ReferencesOf(const std::string& assetPath) const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::set<std::string> kNone;
    const auto found = references_.find(assetPath);
    return found == references_.end() ? kNone : found->second;
}

AssetFile AssetSources::Load(const std::string& assetPath) const {
    // An asset path that is not in the list makes `at` throw here, before Blaming has a file to
    // name.
    const std::string& sourceFile = files_.at(assetPath);
    AssetFile asset = Blaming(sourceFile, [&] { return Read(assetPath); });
    // The source path is tested, because the asset path of a script already ends in .bytes.
    if (IsScript(sourceFile.substr(root_.size()))) scripts_.Check(sourceFile, AsText(asset.content));
    return asset;
}

AssetFile AssetSources::Read(const std::string& assetPath) const {
    AssetFile asset = {assetPath, Vessa::Files::Read(files_.at(assetPath))};
    for (const auto& [name, file] : CompanionsOf(asset)) asset.companions.push_back({name, Vessa::Files::Read(file)});
    return asset;
}

std::map<std::string, std::string> AssetSources::CompanionsOf(const AssetFile& asset) const {
    std::map<std::string, std::string> companions;
    const AssetImporter* importer = AssetImporters::Find(asset.path);
    if (!importer || !importer->companions) return companions;
    for (const std::string& name : importer->companions(asset)) {
        // Names count from the asset's own folder. From Models/a, "../b" leads to b directly under
        // the asset root and is accepted, while one more ".." leaves the root and is refused.
        const std::string path = (fs::path(asset.path).parent_path() / name).lexically_normal();
        if (!path.starts_with(kAssetRoot)) throw Error(Format("{0} lies outside {1}", name, kAssetRoot));
        // The file is reached through root_ and not through files_, so a companion can still be
        // read after DropCompanions has removed its entry.
        companions[name] = root_ + path.substr(kAssetRoot.size());
    }
    return companions;
}

std::set<std::string> AssetSources::Resolve(const std::vector<std::string>& references) const {
    std::set<std::string> paths;
    for (const std::string& reference : references) {
        const std::string address = std::string(kAssetRoot) + reference;
        // The whole reference is tried as a file first, and only if there is none is it parsed as
        // an address and reduced to its path.
        const std::string path = files_.contains(address) ? address : std::string(AssetAddress::Parse(address).path);
        if (files_.contains(path)) {
            paths.insert(path);
        } else if (!AssetExtensionOf(path).empty()) {
            // Without an extension it is taken for a text that happens to begin with "@".
            throw Error(Format("there is no asset @{0}", reference));
        }
    }
    return paths;
}

// A picture beside a model may also be loaded by itself; its buffers would only be stored twice.
void AssetSources::DropCompanions(Refusals& refusals) {
    std::set<std::string> companions;
    for (const auto& [assetPath, sourceFile] : files_) {
        const AssetImporter* importer = AssetImporters::Find(assetPath);
        if (!importer || !importer->companions) continue;
        // Structured bindings are captured by name here, since not every compiler lets a plain [&]
        // take them.
        const bool found = refusals.Note([&, &assetPath = assetPath, &sourceFile = sourceFile] {
            Blaming(sourceFile, [&] {
                // Only the asset itself is read at this point, not its companions. If finding
                // their names fails, nothing has been inserted yet, so the files of a refused
                // asset stay in the list.
                for (const auto& companion : CompanionsOf({assetPath, Vessa::Files::Read(sourceFile)})) {
                    companions.insert(companion.second);
                }
            });
        });
        if (!found) refused_.insert(assetPath);
    }
    // Erasing waits until the loop is over, as it would otherwise change the map being walked. A
    // companion that has an importer of its own stays.
    std::erase_if(files_, [&](const auto& entry) {
        return companions.contains(entry.second) && !AssetImporters::Find(entry.first);
    });
}

// All are known before the first asset is made, so that what an asset made is kept while another still names it.
void AssetSources::FindReferences(Refusals& refusals) {
    for (const auto& [assetPath, sourceFile] : files_) {
        const AssetImporter* importer = AssetImporters::Find(assetPath);
        if (!importer || !importer->namesAssets || refused_.contains(assetPath)) continue;
        const bool found = refusals.Note([&, &assetPath = assetPath, &sourceFile = sourceFile] {
            Blaming(sourceFile, [&] {
                std::set<std::string> named = Resolve(importer->decode(Read(assetPath)).references);
                // Assets that name nothing get no entry, and ReferencesOf answers for them with
                // its empty set.
                if (!named.empty()) references_.emplace(assetPath, std::move(named));
            });
        });
        if (!found) refused_.insert(assetPath);
    }
}

std::set<std::string> SourceFiles(const std::string& folder) {
    // A sorted set makes the result independent of the order in which the file system lists a
    // folder. A missing folder gives an empty set, not an error.
    std::set<std::string> files;
    if (!Vessa::Files::FolderExists(folder)) return files;
    try {
        fs::recursive_directory_iterator entry(folder, fs::directory_options::follow_directory_symlink);
        for (; entry != fs::end(entry); ++entry) {
            if (entry->path().filename().string().starts_with('.')) {
                // For a folder this leaves out everything below it as well, not only the folder's
                // own name.
                entry.disable_recursion_pending();
            } else if (entry->is_symlink()) {
                TakeLink(*entry, files, folder);
            } else if (entry->is_regular_file()) {
                files.insert(entry->path().lexically_relative(folder));
            }
        }
    } catch (const fs::filesystem_error& error) {
        // Its own text repeats the path, which through a loop of links is long.
        throw Error(Format("{0}: {1}", error.path1().string(), error.code().message()));
    }
    return files;
}

}  // namespace Content
